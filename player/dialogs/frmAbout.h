#pragma once

#include "platform/components/ComponentObjects.h"

#include <QDialog>

namespace platform {
class Label;
class PictureBox;
}

namespace vantor {

// The about box: the program's name, copyright, trademark, version and
// company texts from its version information, and its logo. It has no
// buttons; the close box of its title bar closes it.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    // appDir is the program's folder, ending in "/".
    AboutDialog(platform::ComponentService& components, QString appDir, QWidget* owner = nullptr);

    // Draws the logo, appDir + "media/logo.png", through the form's PNG
    // object (made on first use) and fills in the texts. Without the file
    // or the component the form shows no picture and the texts all the same.
    void Form_Load();

    platform::Label* lblName() const { return m_lblName; }
    platform::Label* lblC() const { return m_lblC; }
    platform::Label* lblTm() const { return m_lblTm; }
    platform::Label* lblVer() const { return m_lblVer; }
    platform::Label* lblComp() const { return m_lblComp; }
    // The form's own drawing surface, under all its labels.
    platform::PictureBox* surface() const { return m_surface; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    platform::PictureBox* m_surface;
    platform::Label* m_lblName;
    platform::Label* m_lblC;
    platform::Label* m_lblTm;
    platform::Label* m_lblVer;
    platform::Label* m_lblComp;
    platform::ComponentService& m_components;
    platform::ComponentObject m_png;
    QString m_appDir;
};

// Shows a freshly loaded about box modally over owner and deletes it once it
// is closed.
void ShowAbout(platform::ComponentService& components, const QString& appDir, QWidget* owner);

} // namespace vantor
