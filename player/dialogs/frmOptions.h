#pragma once

#include <QCheckBox>
#include <QDialog>
#include <QPushButton>

namespace vantor {

// The options dialog: two check boxes and the buttons "Ok" (the default,
// with no action of its own) and "Отмена" (the cancel button, which closes
// it, as Escape and the close box do). Nothing stores the options; every
// showing starts with both boxes clear.
class OptionsDialog : public QDialog {
    Q_OBJECT
public:
    explicit OptionsDialog(QWidget* owner = nullptr);

    QCheckBox* chkClearCache() const { return m_chkClearCache; }
    QCheckBox* chkLastDir() const { return m_chkLastDir; }
    QPushButton* cbOk() const { return m_cbOk; }
    QPushButton* cbCancel() const { return m_cbCancel; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void cbCancel_Click();

    QPushButton* m_cbOk;
    QPushButton* m_cbCancel;
    QCheckBox* m_chkClearCache;
    QCheckBox* m_chkLastDir;
};

// Shows a new options dialog modally over owner and deletes it once it is
// closed.
void ShowOptions(QWidget* owner);

} // namespace vantor
