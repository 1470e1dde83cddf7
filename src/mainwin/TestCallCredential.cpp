/*
 * Checks typed texts against a stored salted hash and replaces that hash, keeping no state between
 * calls: isSet(), matches() and change() each go back to the settings file through read().
 * matches() derives with the stored salt and iteration count, change() with a fresh salt and
 * NewIterations. Because the count is stored beside the hash, raising NewIterations leaves
 * credentials already stored usable.
 */
#include "mainwin/TestCallCredential.h"

#include "model/AppPaths.h"
#include "model/SettingsKeys.h"
#include "model/XmlSettings.h"

#include <QRandomGenerator>

#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace {

namespace Keys = SettingsKeys::HST;

// A stored count beyond this is taken as damage: deriving it would hold the console for minutes.
constexpr int MaxIterations = 10000000;

// Returns the bytes of an entry only if it is exactly 2 * length hex digits in either case, else
// empty. fromHex() skips characters that are not hex digits, so sizes alone do not prove the text:
// with length 2, "0 af" gives the two bytes 00 af, and only turning them back into "00af" shows
// the mismatch.
QByteArray hexValue(const XmlSettings &settings, const QString &key, int length)
{
    const QByteArray text = settings.ReadValue(Keys::Section, key).toLatin1();
    const QByteArray bytes = QByteArray::fromHex(text);
    return text.size() == 2 * length && bytes.size() == length && bytes.toHex() == text.toLower()
               ? bytes
               : QByteArray();
}

} // namespace

bool TestCallCredential::isSet()
{
    // Nothing is derived here, so asking costs no PBKDF2 run.
    return read().has_value();
}

bool TestCallCredential::matches(const QString &userName, const QString &password)
{
    const std::optional<Stored> stored = read();
    // Both must equal the one secret, so two different texts fail without deriving either.
    if (!stored || userName != password) {
        return false;
    }
    // A failed derivation is empty and so differs in length from the 32-byte stored hash: it
    // counts as no match.
    return equalInConstantTime(derive(password, stored->salt, stored->iterations), stored->hash);
}

TestCallCredential::Change TestCallCredential::change(const QString &current,
                                                      const QString &newText, const QString &repeat)
{
    // matches() wants user name and password equal, so the one current text is given as both.
    if (isSet() && !matches(current, current)) {
        return Change::WrongCurrent;
    }
    if (newText.isEmpty() || newText != repeat || newText.size() > MaxLength) {
        return Change::EmptyOrDiffer;
    }
    // The salt is filled in whole quint32 words, 16 / 4 = 4 of them, so SaltLength must stay a
    // multiple of 4 or its last bytes would remain uninitialized.
    QByteArray salt(SaltLength, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()),
                                          SaltLength / sizeof(quint32));
    const QByteArray hash = derive(newText, salt, NewIterations);
    XmlSettings settings;
    settings.Open(AppPaths::settingsFile());
    // One save: the old credential holds until the file has the whole new one.
    const bool saved =
        !hash.isEmpty() &&
        settings.WriteValues(Keys::Section, {{Keys::Salt, QString::fromLatin1(salt.toHex())},
                                             {Keys::Iterations, QString::number(NewIterations)},
                                             {Keys::Hash, QString::fromLatin1(hash.toHex())}});
    return saved ? Change::Stored : Change::NotSaved;
}

std::optional<TestCallCredential::Stored> TestCallCredential::read()
{
    XmlSettings settings;
    settings.Open(AppPaths::settingsFile());
    Stored stored;
    stored.salt = hexValue(settings, Keys::Salt, SaltLength);
    stored.hash = hexValue(settings, Keys::Hash, HashLength);
    bool ok = false;
    stored.iterations = settings.ReadValue(Keys::Section, Keys::Iterations).toInt(&ok);
    // The count is checked before it can reach derive(): 10000000 still passes, 10000001 makes the
    // whole entry read as not set.
    if (stored.salt.isEmpty() || stored.hash.isEmpty() || !ok || stored.iterations < 1 ||
        stored.iterations > MaxIterations) {
        return std::nullopt;
    }
    return stored;
}

QByteArray TestCallCredential::derive(const QString &text, const QByteArray &salt, int iterations)
{
    // Storing and checking both pass here; another text encoding or length would make the hashes
    // already stored unmatchable.
    return pbkdf2Sha256(text.toUtf8(), salt, iterations, HashLength);
}

QByteArray TestCallCredential::pbkdf2Sha256(const QByteArray &secret, const QByteArray &salt,
                                            int iterations, int length)
{
    // libcrypto keys the HMAC once for all iterations, where Qt's digestor keys it again for each.
    QByteArray key(length, Qt::Uninitialized);
    const int done = PKCS5_PBKDF2_HMAC(secret.constData(), static_cast<int>(secret.size()),
                                       reinterpret_cast<const unsigned char *>(salt.constData()),
                                       static_cast<int>(salt.size()), iterations, EVP_sha256(),
                                       length, reinterpret_cast<unsigned char *>(key.data()));
    return done == 1 ? key : QByteArray();
}

bool TestCallCredential::equalInConstantTime(const QByteArray &a, const QByteArray &b)
{
    // The lengths are not secret: a stored hash has one length only.
    return a.size() == b.size() &&
           CRYPTO_memcmp(a.constData(), b.constData(), static_cast<size_t>(a.size())) == 0;
}
