#pragma once

#include "platform/forms/Label.h"
#include "player/movie/MovieInfo.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace vantor {

// The movie properties dialog: what the header reader learnt of the open
// movie (path, format version, compression or completeness, sizes). It reads
// the movie record it is given (the process's CurrentMovie) and the file system and changes nothing. A new dialog starts
// with the design-time texts; Form_Load fills them in.
class InfoDialog : public QDialog {
    Q_OBJECT
public:
    // movie is read when the dialog loads and must outlive the dialog.
    explicit InfoDialog(const MovieInfo& movie, QWidget* owner = nullptr);

    // Fills the controls from the movie record. A step that cannot be done is
    // skipped; when the movie's file is gone (or too short to be a movie)
    // only the path and an empty version line are shown.
    void Form_Load();

    platform::Label* Label1() const { return m_label1; }
    QLineEdit* txtFileName() const { return m_txtFileName; }
    platform::Label* lblVersion() const { return m_lblVersion; }
    platform::Label* lblSize() const { return m_lblSize; }
    platform::Label* lblNote() const { return m_lblNote; }
    platform::Label* lblMetrix() const { return m_lblMetrix; }
    QPushButton* cbClose() const { return m_cbClose; }

private:
    void cbClose_Click();

    platform::Label* m_label1;
    QLineEdit* m_txtFileName;
    platform::Label* m_lblVersion;
    platform::Label* m_lblSize;
    platform::Label* m_lblNote;
    platform::Label* m_lblMetrix;
    QPushButton* m_cbClose;
    const MovieInfo& m_movie;
};

// Shows a freshly loaded properties dialog modally over owner and deletes it
// once it is closed.
void ShowMovieProperties(const MovieInfo& movie, QWidget* owner);

} // namespace vantor
