#pragma once

#include <QSize>

namespace vantor {

// The window's client area as the parts that size it see it.
class ClientArea {
public:
    virtual QSize clientSize() const = 0;
    // Gives the client area size in one step. The layout does not follow on
    // its own: the caller runs it once the size is set.
    virtual void setClientSize(QSize size) = 0;

protected:
    ~ClientArea() = default;
};

} // namespace vantor
