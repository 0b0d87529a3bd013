#include "setup/frmWelcome.h"

#include "platform/ExitProcess.h"
#include "platform/ProgramFolder.h"
#include "platform/VersionInfo.h"
#include "platform/components/ComponentObjects.h"
#include "setup/SetupSteps.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

#include <utility>

namespace setup {

namespace {

// Where the maker tells how to install the XML parser.
constexpr char XmlInstructionsAddress[] = "https://quilmzirk.net/quilmframework/xml-parser.html";

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// Lets the window paint and handle what the user did meanwhile.
void DoEvents()
{
    QCoreApplication::processEvents();
}

QString versionText(const platform::VersionInfo& version)
{
    return QStringLiteral("Версия %1.%2 Сборка %3").arg(version.major).arg(version.minor).arg(version.revision);
}

} // namespace

frmWelcome::frmWelcome(const platform::Services& services, QString sourceFolder)
    : QDialog(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_services(services), m_sourceFolder(std::move(sourceFolder))
{
    setObjectName(QStringLiteral("frmWelcome"));
    setWindowTitle(QStringLiteral("Установка QuilmFramework"));
    setFont(welcomeFont());
    setFixedSize(FormWidth, FormHeight);
    m_controls = createWelcomeControls(this);

    connect(&m_log, &SetupLog::changed, m_controls.txtLog, [box = m_controls.txtLog](QString text) {
        // The text box keeps one paragraph per line, so the log's CR LF
        // become single breaks there.
        box->setPlainText(text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
        box->moveCursor(QTextCursor::End);
    });
    connect(m_controls.cbInstall, &QPushButton::clicked, this, &frmWelcome::cbInstall_Click);
    connect(m_controls.cbLog, &QPushButton::clicked, this, &frmWelcome::cbLog_Click);
    connect(m_controls.cbExit, &QPushButton::clicked, this, &frmWelcome::cbExit_Click);
}

void frmWelcome::Form_Load()
{
    centreOnScreen();
    show();
    // Only a shown window knows the size of its frame.
    centreOnScreen();
    DoEvents();

    const platform::VersionInfo& version = platform::programVersion();
    m_log.Add2Log(version.productName, true);
    m_log.Add2Log(versionText(version), true);
    m_log.Add2Log(QString(), true);

    CheckPNG();
    DoEvents();
    CheckZlib();
    DoEvents();
    DoEvents();
    CheckXML();

    if (!m_XmlFound) {
        setTip(m_controls.Label6->caption() +
               QStringLiteral(" является необходимым компонентом. Инструкции по установке этого компонента: ") +
               quoted(QString::fromLatin1(XmlInstructionsAddress)));
    } else if (m_ZlibFound && m_PngFound) {
        setTip(QStringLiteral("Все необходимые компоненты уже установлены. Нажмите кнопку \"Выход\""));
    } else {
        m_controls.cbInstall->setEnabled(true);
        setTip(QStringLiteral("Некоторые компоненты необходимо установить. Нажмите кнопку \"Установка\", чтобы "
                              "установить их сейчас или \"Выход\", чтобы выйти без установки этих компонентов"));
    }
}

void frmWelcome::CheckPNG()
{
    m_log.Add2Log(QStringLiteral("Попытка создать объект PNG... "), true);
    reportCheck(checkObject(m_services.components, QString::fromLatin1(PngProgId)), m_PngFound, m_controls.lblPNG,
                QStringLiteral("Компонент не установлен"), palette().color(QPalette::Highlight));
}

void frmWelcome::CheckZlib()
{
    const QString folder = GetWinSysPath(m_services.folders);
    const QString path = fileIn(folder, QString::fromLatin1(ZlibLibraryName));
    m_log.Add2Log(QStringLiteral("Поиск файла ") + quoted(path) + QStringLiteral("... "), true);
    const CheckOutcome outcome = folder.isEmpty() ? CheckOutcome{false, noSystemFolderText()}
                                                  : checkFile(m_services.libraries, folder, QString::fromLatin1(ZlibLibraryName));
    reportCheck(outcome, m_ZlibFound, m_controls.lblZlib, QStringLiteral("Компонент не найден"),
                palette().color(QPalette::Highlight));
}

void frmWelcome::CheckXML()
{
    m_log.Add2Log(QStringLiteral("Попытка создать объект XML... "), true);
    reportCheck(checkObject(m_services.components, QString::fromLatin1(XmlProgId)), m_XmlFound, m_controls.lblXML,
                QStringLiteral("Компонент не установлен"), QColor(255, 0, 0));
}

void frmWelcome::reportCheck(const CheckOutcome& outcome, bool& found, platform::Label* status,
                             const QString& missingText, const QColor& missingColour)
{
    found = outcome.found;
    if (outcome.found) {
        m_log.Add2Log(QStringLiteral("Ok"), false);
        status->setCaption(QStringLiteral("Компонент установлен"));
        return;
    }
    m_log.Add2LogError(outcome.error);
    QFont bold = status->font();
    bold.setBold(true);
    status->setFont(bold);
    QPalette palette = status->palette();
    palette.setColor(QPalette::WindowText, missingColour);
    status->setPalette(palette);
    status->setCaption(missingText);
}

void frmWelcome::cbInstall_Click()
{
    // The steps let the window handle events between them; a second click
    // meanwhile must not start a second installation.
    m_controls.cbInstall->setEnabled(false);

    const SetupContext context{m_log, m_sourceFolder, GetWinSysPath(m_services.folders), &DoEvents};
    setTip(QStringLiteral("Идет установка ") + m_controls.Label3->caption() + QStringLiteral("..."));
    SetupZlib(context);
    setTip(QStringLiteral("Идет установка ") + m_controls.Label2->caption() + QStringLiteral("..."));
    SetupPNG(context);
    setTip(QStringLiteral("Установка завершена. Нажмите кнопку \"Выход\". После выхода рекомендуется перезапустить это "
                          "приложение с целью проверки успешности проведенной установки."));
}

void frmWelcome::cbLog_Click()
{
    m_controls.frameLog->setVisible(m_controls.frameLog->isHidden());
}

void frmWelcome::cbExit_Click()
{
    platform::ExitProcess(m_services.process, 0);
}

void frmWelcome::reject()
{
    cbExit_Click();
}

void frmWelcome::centreOnScreen()
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(pos() + screen->availableGeometry().center() - frameGeometry().center());
}

void frmWelcome::setTip(const QString& tip)
{
    m_controls.lblTip->setCaption(tip);
}

} // namespace setup
