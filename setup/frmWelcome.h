#pragma once

#include <QWidget>

namespace setup {

// The setup program's only window.
class frmWelcome : public QWidget {
    Q_OBJECT
public:
    frmWelcome();
};

} // namespace setup
