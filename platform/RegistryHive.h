#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <map>
#include <optional>

namespace platform {

// The contents of one registry root in memory: its keys by path and each
// key's values by name. Paths are normalised ("\"-separated, no empty parts;
// the root key is the empty path) and, like value names, looked up without
// regard to letter case while keeping the case they were created with.
// Used by the registry calls only; it knows nothing about files or handles.
class RegistryHive {
public:
    struct Value {
        QString name;
        uint32_t type = 0;
        QByteArray data;
        bool operator==(const Value&) const = default;
    };

    RegistryHive();

    // base and subKey joined by "\", without empty parts.
    static QString joinPath(const QString& base, const QString& subKey);

    bool hasKey(const QString& path) const;
    const Value* value(const QString& path, const QString& name) const;

    // Creates the key and every missing key above it.
    void createKey(const QString& path);
    // False when the key does not exist.
    bool setValue(const QString& path, const Value& value);
    // False when the key or the value does not exist.
    bool deleteValue(const QString& path, const QString& name);
    // Removes the key and all keys below it; false when it does not exist.
    // The root key itself always stays.
    bool deleteKey(const QString& path);

    QByteArray toJson() const;
    // Nothing when the bytes are not a registry file this version wrote.
    static std::optional<RegistryHive> fromJson(const QByteArray& bytes);

    bool operator==(const RegistryHive&) const = default;

private:
    struct Key {
        QString path;
        std::map<QString, Value> values; // by folded name
        bool operator==(const Key&) const = default;
    };

    static QString fold(const QString& text);

    std::map<QString, Key> m_keys; // by folded path
};

} // namespace platform
