#pragma once

#include "platform/Services.h"
#include "setup/ComponentChecks.h"
#include "setup/SetupFolders.h"
#include "setup/SetupLog.h"
#include "setup/WelcomeControls.h"

#include <QDialog>

namespace setup {

// The setup program's only window: it looks for the three components, shows
// what it found and, on request, installs the two it carries. As a dialog it
// gives Enter to "Установка" and Escape to "Выход".
class frmWelcome : public QDialog {
    Q_OBJECT
public:
    // sourceFolder holds the libraries to install; "Выход" ends the program
    // through services.
    // sourceFolder holds the libraries it installs.
    frmWelcome(const platform::Services& services, QString sourceFolder);

    // The start sequence: shows the window centred on the screen, logs the
    // program's name and version, runs the checks and sets the tip.
    void Form_Load();

    void CheckPNG();
    void CheckZlib();
    void CheckXML();

    void cbInstall_Click();
    void cbLog_Click();
    void cbExit_Click();

    const WelcomeControls& controls() const { return m_controls; }
    const SetupLog& log() const { return m_log; }

protected:
    // Escape and the window's close button end the program as "Выход" does.
    void reject() override;

private:
    void reportCheck(const CheckOutcome& outcome, bool& found, platform::Label* status, const QString& missingText,
                     const QColor& missingColour);
    // Centres the window with its frame on the screen.
    void centreOnScreen();
    void setTip(const QString& tip);

    const platform::Services& m_services;
    WelcomeControls m_controls;
    SetupLog m_log;
    QString m_sourceFolder;
    bool m_PngFound = false;
    bool m_ZlibFound = false;
    bool m_XmlFound = false;
};

} // namespace setup
