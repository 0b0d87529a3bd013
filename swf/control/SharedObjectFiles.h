#pragma once

#include <QString>

#include <optional>
#include <string>

namespace swf {

// Where SharedObjects are kept: one file per movie path and name under a
// folder of the host's choosing.
class SharedObjectFiles {
public:
    // Empty: nothing is kept on disk (every read finds nothing, every write
    // fails).
    explicit SharedObjectFiles(QString folder = {}) : m_folder(std::move(folder)) { }
    const QString& folder() const { return m_folder; }

    std::optional<std::string> read(const std::string& moviePath, const std::string& name) const;
    // Written to a temporary file that then takes the record's name, so
    // that a crash never leaves half a record; an empty text removes it.
    bool write(const std::string& moviePath, const std::string& name, const std::string& text) const;

    // Records larger than this are not read.
    static constexpr qint64 maxFileSize = qint64(1) << 20;

private:
    QString pathOf(const std::string& moviePath, const std::string& name) const;

    QString m_folder;
};

} // namespace swf
