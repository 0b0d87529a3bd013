#pragma once

#include <QFile>
#include <QString>

#include <utility>

namespace vantor {

// A file a movie routine has made (a backup copy, a header work file) and
// keeps only once the routine has succeeded: whichever way the routine leaves
// before that, the file goes with this object, so a failure leaves nothing
// half made behind.
class CreatedFile {
public:
    CreatedFile() = default;
    explicit CreatedFile(QString path) : m_path(std::move(path)) { }
    CreatedFile(CreatedFile&& other) noexcept : m_path(std::exchange(other.m_path, {})) { }
    CreatedFile& operator=(CreatedFile&& other) noexcept
    {
        if (this != &other) {
            discard();
            m_path = std::exchange(other.m_path, {});
        }
        return *this;
    }
    CreatedFile(const CreatedFile&) = delete;
    CreatedFile& operator=(const CreatedFile&) = delete;
    ~CreatedFile() { discard(); }

    const QString& path() const { return m_path; }

    // The routine has succeeded: the file stays. Returns its path.
    QString keep() { return std::exchange(m_path, {}); }

private:
    void discard()
    {
        if (!m_path.isEmpty())
            QFile::remove(m_path);
    }

    QString m_path;
};

} // namespace vantor
