#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// The console-side guard of the test-call log-on: one secret that both the user name and the
// password must equal. Only a salted PBKDF2-SHA256 hash of it is kept, in Setting.xml section
// "HST"; there is no built-in value. It guards the page only: the gateway itself accepts the
// log-on command from anyone who can send it.
class TestCallCredential
{
public:
    static constexpr int MaxLength = 15;
    static constexpr int NewIterations = 200000;
    static constexpr int SaltLength = 16;
    static constexpr int HashLength = 32;

    enum class Change
    {
        Stored,
        WrongCurrent,  // "Username or Password is Error."
        EmptyOrDiffer, // "The two entries are empty or differ."
        NotSaved,      // the settings file could not be written
    };

    // A complete, well-formed credential is stored.
    static bool isSet();
    // Both texts derive the stored hash. False when none is set.
    static bool matches(const QString &userName, const QString &password);
    // current is checked only when a credential is set.
    static Change change(const QString &current, const QString &newText, const QString &repeat);
    // PBKDF2-HMAC-SHA256 of secret; empty when the derivation fails (never equals a stored hash).
    static QByteArray pbkdf2Sha256(const QByteArray &secret, const QByteArray &salt, int iterations,
                                   int length);

private:
    struct Stored
    {
        QByteArray salt;
        int iterations = 0;
        QByteArray hash;
    };

    static std::optional<Stored> read();
    static QByteArray derive(const QString &text, const QByteArray &salt, int iterations);
    static bool equalInConstantTime(const QByteArray &a, const QByteArray &b);
};
