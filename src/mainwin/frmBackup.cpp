/*
 * Leads through the pages in the stack and starts a backup or a restore once the progress page is
 * up. optBackup is read again at each Next or Back, and both methods first renumber the current
 * page to step over the page of the task not chosen, then move by one. The work is done by the
 * console's backupJob, not here. The wizard is attached to console.backupProgress for its whole
 * life: followJob() keeps the step count that backupBarMaximum() reports, and the steps arrive
 * through setBackupProgress().
 */
#include "mainwin/frmBackup.h"

#include "link/Console.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

const QString Info = QStringLiteral("info");

// The order is the section index: box i becomes included[i] in doBackup(), so a caption added or
// moved here must agree with the job's own order.
const QStringList Sections{
    QStringLiteral("Port"), QStringLiteral("SIM"),  QStringLiteral("System (clock,date...)"),
    QStringLiteral("ISDN"), QStringLiteral("B-CH"), QStringLiteral("Email notification")};

QLabel *label(const QString &text, QWidget *parent, bool heading = false)
{
    auto *l = new QLabel(text, parent);
    // Without this QLabel guesses the format and could take a text with tags for rich text.
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    if (heading) {
        QFont font = l->font();
        font.setBold(true);
        // Scales the default font, so a 10 point font gives a 13 point heading.
        font.setPointSizeF(font.pointSizeF() * 1.3);
        l->setFont(font);
    }
    return l;
}

QWidget *whitePage(QWidget *parent)
{
    auto *page = new QWidget(parent);
    // A child widget does not paint its own Window colour unless told to; without this the white
    // set below would not show.
    page->setAutoFillBackground(true);
    QPalette palette = page->palette();
    palette.setColor(QPalette::Window, Qt::white);
    page->setPalette(palette);
    return page;
}

// A path the backup can create: not a folder, in a folder that exists and takes new files.
bool creatable(const QString &path)
{
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    // An existing file passes as well: whether it may be replaced is asked later, by
    // replaceAccepted().
    return !file.isDir() && folder.isDir() && folder.isWritable();
}

} // namespace

frmBackup::frmBackup(Console &console, QWidget *parent) : QDialog(parent), console(console)
{
    setObjectName(QStringLiteral("frmBackup"));
    setWindowTitle(QStringLiteral("Backup or Restore Wizard"));
    // Closing deletes the wizard, so it must be created with new, and pointers to it end with the
    // close.
    setAttribute(Qt::WA_DeleteOnClose);
    frmMNU = new QStackedWidget(this);
    // The pages go in by the order of the Page enum, because ShowPage() and GetPage() use its
    // values as stack indexes.
    frmMNU->addWidget(buildWelcome());
    frmMNU->addWidget(buildBackup());
    frmMNU->addWidget(buildRestore());
    frmMNU->addWidget(buildProgress());
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frmMNU, 1);
    layout->addWidget(buildButtons());
    resize(520, 400);
    chooseFile = [this](bool save, const QString &filter) {
        // The dialog's own overwrite question is turned off because replaceAccepted() asks it on
        // Next, where a typed path is covered too and the user is asked once.
        if (save)
            return QFileDialog::getSaveFileName(this, QString(), QString(), filter, nullptr,
                                                QFileDialog::DontConfirmOverwrite);
        return QFileDialog::getOpenFileName(this, QString(), QString(), filter);
    };
    ShowPage(Welcome);
    // setChecked() does not emit clicked, so the handler is called by hand to disable the section
    // boxes for "All data".
    optData[0]->setChecked(true);
    optData_Click(0);
    // Attached last, when prgStatus and lblCount exist, as setBackupProgress() writes to both
    // without a test.
    console.backupProgress.attach(*this);
}

frmBackup::~frmBackup()
{
    // Runs before the child widgets are destroyed, so a job that goes on cannot report to a bar
    // that is gone.
    console.backupProgress.detach(*this);
}

QWidget *frmBackup::buildWelcome()
{
    QWidget *page = whitePage(frmMNU);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(label(QStringLiteral("Welcome to the Backup or Restore Wizard"), page, true));
    layout->addWidget(label(
        QStringLiteral("This wizard helps you backup or restore the data and settings on your "
                       "gateway."),
        page));
    layout->addWidget(label(QStringLiteral("You can backup data and settings, or restore them "
                                           "from a previous backup."),
                            page));
    layout->addWidget(label(
        QStringLiteral("Please select what do you want to do, To continue click Next. "), page));
    optBackup = new QRadioButton(QStringLiteral("Backup"), page);
    optBackup->setObjectName(QStringLiteral("optBackup"));
    // The two radio buttons share a parent and so exclude each other; the rest of the code reads
    // optBackup alone and takes unchecked to mean restore.
    optBackup->setChecked(true);
    optRestore = new QRadioButton(QStringLiteral("Restore"), page);
    optRestore->setObjectName(QStringLiteral("optRestore"));
    layout->addWidget(optBackup);
    layout->addWidget(optRestore);
    layout->addStretch(1);
    return page;
}

QWidget *frmBackup::buildBackup()
{
    QWidget *page = whitePage(frmMNU);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(label(QStringLiteral("What to Backup"), page, true));
    layout->addWidget(label(QStringLiteral("What do you want to backup?"), page));
    auto *group = new QButtonGroup(page);
    auto *grid = new QGridLayout;
    for (int i = 0; i < 2; ++i) {
        auto *option =
            new QRadioButton(i == 0 ? QStringLiteral("All data") : QStringLiteral("Custom"), page);
        option->setObjectName(QStringLiteral("optData%1").arg(i));
        // The group ids equal the indexes in optData: 0 for "All data", 1 for "Custom".
        group->addButton(option, i);
        connect(option, &QRadioButton::clicked, this, [this, i] { optData_Click(i); });
        optData << option;
        grid->addWidget(option, 0, i);
    }
    for (int i = 0; i < Sections.size(); ++i) {
        auto *box = new QCheckBox(Sections[i], page);
        box->setObjectName(QStringLiteral("chkBackup%1").arg(i));
        chkBackup << box;
        // Row 0 holds the radio buttons, the boxes follow two to a row: box 3 goes to row 1 + 3 /
        // 2 = 2, column 3 % 2 = 1.
        grid->addWidget(box, 1 + i / 2, i % 2);
    }
    layout->addLayout(grid);
    // pathRow() creates the box and the button and sets both members, so it has to run before they
    // are named or connected.
    layout->addWidget(pathRow(page, txtBackupPath, cmdBrowse, "cmdBrowse"));
    txtBackupPath->setObjectName(QStringLiteral("txtBackupPath"));
    connect(cmdBrowse, &QPushButton::clicked, this, &frmBackup::cmdBrowse_Click);
    layout->addWidget(label(QStringLiteral("The backup file holds the PINs of the SIMs: it is "
                                           "readable by you alone. Keep it in a safe place."),
                            page));
    layout->addStretch(1);
    return page;
}

QWidget *frmBackup::buildRestore()
{
    QWidget *page = whitePage(frmMNU);
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(label(QStringLiteral("What to Restore"), page, true));
    layout->addWidget(label(QStringLiteral("Choose the Restore file  :"), page));
    layout->addWidget(pathRow(page, txtPathRestore, txtBrowseRES, "txtBrowseRES"));
    txtPathRestore->setObjectName(QStringLiteral("txtPathRestore"));
    connect(txtBrowseRES, &QPushButton::clicked, this, &frmBackup::txtBrowseRES_Click);
    layout->addStretch(1);
    return page;
}

// Builds the "Path :" row that the backup and restore pages share. path and browse are references
// to the caller's pointers and are overwritten with the new widgets, which belong to the row.
QWidget *frmBackup::pathRow(QWidget *page, QLineEdit *&path, QPushButton *&browse,
                            const char *browseName)
{
    auto *row = new QWidget(page);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label(QStringLiteral("Path :"), row));
    path = new QLineEdit(row);
    layout->addWidget(path, 1);
    browse = new QPushButton(QStringLiteral("Browse..."), row);
    browse->setObjectName(QLatin1String(browseName));
    layout->addWidget(browse);
    return row;
}

QWidget *frmBackup::buildProgress()
{
    QWidget *page = whitePage(frmMNU);
    auto *layout = new QVBoxLayout(page);
    layout->addStretch(1);
    prgStatus = new QProgressBar(page);
    prgStatus->setObjectName(QStringLiteral("prgStatus"));
    prgStatus->setTextVisible(false);
    // A range to stand in until followJob() sets the job's own maximum. The range comes before the
    // value because QProgressBar ignores a value outside it.
    prgStatus->setRange(0, 100);
    prgStatus->setValue(0);
    lblCount = label(QString(), page);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    lblStatus = label(QStringLiteral("End"), page);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    auto *row = new QHBoxLayout;
    row->addWidget(prgStatus, 1);
    row->addWidget(lblCount);
    layout->addLayout(row);
    layout->addWidget(lblStatus);
    layout->addStretch(1);
    return page;
}

QWidget *frmBackup::buildButtons()
{
    auto *row = new QWidget(this);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    const auto button = [row, layout](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, row);
        b->setObjectName(QLatin1String(name));
        // Push buttons in a dialog are auto-default unless told otherwise; this keeps Enter in a
        // path box from pressing Back, Next or Close.
        b->setAutoDefault(false);
        layout->addWidget(b);
        return b;
    };
    layout->addStretch(1);
    cmdBack = button("cmdBack", QStringLiteral("< &Back"));
    cmdNext = button("cmdNext", QStringLiteral("&Next >"));
    cmdClose = button("cmdClose", QStringLiteral("&Close"));
    cmdBack->setEnabled(false);
    connect(cmdBack, &QPushButton::clicked, this, &frmBackup::cmdBack_Click);
    connect(cmdNext, &QPushButton::clicked, this, &frmBackup::cmdNext_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmBackup::cmdClose_Click);
    return row;
}

void frmBackup::ShowPage(int n)
{
    frmMNU->setCurrentIndex(n);
}

int frmBackup::GetPage() const
{
    // QStackedWidget gives -1 when it has no page. NoPage lies above Progress, so cmdNext_Click()
    // then neither moves nor starts a job.
    const int page = frmMNU->currentIndex();
    return page < 0 ? NoPage : page;
}

void frmBackup::optData_Click(int index)
{
    // The boxes are only disabled, not cleared, so ticks made under "Custom" are back when the
    // user returns to it.
    for (QCheckBox *box : std::as_const(chkBackup))
        box->setEnabled(index == 1);
}

void frmBackup::cmdNext_Click()
{
    int p = GetPage();
    const bool backup = optBackup->isChecked();
    // Set before the check below, which does no harm on a refusal: the label sits on the progress
    // page, not yet on show.
    if (p == BackupPage || p == RestorePage)
        lblStatus->setText(backup ? QStringLiteral("Backup data ...")
                                  : QStringLiteral("Restore data ..."));
    if (!pathsAccepted(p))
        return;
    // Backup skips the restore page: from BackupPage (1) p becomes 2 and page 3, Progress, is
    // shown.
    if (backup && p == BackupPage)
        p = RestorePage;
    // Restore skips the backup page: from Welcome (0) p becomes 1 and page 2 is shown. From there
    // p stays 2 and leads to Progress.
    if (!backup && p == Welcome)
        p = BackupPage;
    if (p < Progress) {
        // p is one below the page to come, so RestorePage here means that Progress follows. Back
        // and Next are then disabled, and a second click cannot start the job again.
        cmdBack->setEnabled(p != RestorePage);
        cmdNext->setEnabled(p != RestorePage);
        ShowPage(p + 1);
    }
    // The page is read again after the move: the job starts in the same click that brought up
    // Progress.
    if (GetPage() == Progress)
        backup ? doBackup() : doRestore();
}

// The page's own check before it is left forward.
bool frmBackup::pathsAccepted(int page)
{
    // The link is tested before a task page is reached; if it is down the wizard stays on Welcome.
    if (page == Welcome)
        return console.linkUpOrTell();
    if (page == BackupPage)
        return backupPathAccepted();
    // Only an empty path is stopped here; any other text goes to the job's doRestore() as typed.
    if (page == RestorePage && txtPathRestore->text().isEmpty()) {
        console.prompter->tell(BackupJob::PathNotFound, Info);
        return false;
    }
    return true;
}

bool frmBackup::backupPathAccepted()
{
    const QString path = txtBackupPath->text();
    // Trimming serves the blank test only, the path is used as typed. A path that cannot be
    // created is refused first, so the replace question is not asked for it.
    if (path.trimmed().isEmpty() || !creatable(path)) {
        console.prompter->tell(BackupJob::PathNotFound, Info);
        return false;
    }
    return !QFileInfo::exists(path) || replaceAccepted(path);
}

bool frmBackup::replaceAccepted(const QString &path)
{
    const QString question = path + QStringLiteral("  already exists.") + QStringLiteral("\r\n") +
                             QStringLiteral("Do you want to replace it?");
    // Any answer other than Yes counts as a refusal and keeps the user on the backup page.
    return console.prompter->ask(question, QString(), Prompter::Icon::Warning,
                                 Prompter::Yes | Prompter::No, Prompter::No) == Prompter::Yes;
}

void frmBackup::cmdBack_Click()
{
    int p = GetPage();
    const bool backup = optBackup->isChecked();
    // The mirror of the steps in cmdNext_Click(): for a backup Progress (3) becomes 2 and page 1
    // is shown; for a restore RestorePage (2) becomes 1 and page 0 is shown.
    if (p == Progress && backup)
        p = RestorePage;
    if (p == RestorePage && !backup)
        p = BackupPage;
    if (p > Welcome) {
        // p is one above the page to come, so BackupPage means Welcome follows, where there is
        // nothing to go back to.
        cmdBack->setEnabled(p != BackupPage);
        cmdNext->setEnabled(true);
        ShowPage(p - 1);
    }
}

void frmBackup::cmdBrowse_Click()
{
    const QString name = chooseFile(true, BackupFilter);
    // An empty name means the dialog was cancelled; the path already in the box is kept.
    if (!name.isEmpty())
        txtBackupPath->setText(name);
}

void frmBackup::txtBrowseRES_Click()
{
    const QString name = chooseFile(false, RestoreFilter);
    if (!name.isEmpty())
        txtPathRestore->setText(name);
}

void frmBackup::cmdClose_Click()
{
    close();
}

void frmBackup::doBackup()
{
    BackupJob::Sections included{};
    const bool all = optData[0]->isChecked();
    // SectionCount must not exceed the number of boxes built from Sections, as chkBackup is
    // indexed with it. With "All data" the ticks are not looked at.
    for (int i = 0; i < BackupJob::SectionCount; ++i)
        included[i] = all || chkBackup[i]->isChecked();
    const int count = console.backupJob.doBackup(included, txtBackupPath->text());
    followJob(count);
}

void frmBackup::doRestore()
{
    followJob(console.backupJob.doRestore(txtPathRestore->text()));
}

void frmBackup::followJob(int count)
{
    // A count of 0 leaves jobCount and the bar alone, so a wizard that has started nothing goes on
    // reporting 0.
    if (count == 0)
        return;
    jobCount = count;
    // The bar counts steps, not percent: with a count of 12, step 6 fills half of it.
    prgStatus->setMaximum(count);
}

int frmBackup::backupBarMaximum() const
{
    // Not the maximum of prgStatus, which is already 100 before a job has started.
    return jobCount;
}

void frmBackup::setBackupProgress(int value, const QString &countText)
{
    // QProgressBar ignores a value outside its range; the count text is shown in either case.
    prgStatus->setValue(value);
    lblCount->setText(countText);
}
