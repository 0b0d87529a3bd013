#include "platform/RegistryHive.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonValue>
#include <QStringList>

#include <cmath>

namespace platform {

namespace {

constexpr QLatin1String formatName("vantor-registry");
constexpr int formatVersion = 1;
constexpr QLatin1Char separator('\\');

std::optional<uint32_t> typeFromJson(const QJsonValue& json)
{
    if (!json.isDouble())
        return std::nullopt;
    const double number = json.toDouble();
    if (number < 0 || number > double(UINT32_MAX) || std::floor(number) != number)
        return std::nullopt;
    return uint32_t(number);
}

} // namespace

RegistryHive::RegistryHive()
{
    m_keys.emplace(QString(), Key{});
}

QString RegistryHive::fold(const QString& text)
{
    return text.toCaseFolded();
}

QString RegistryHive::joinPath(const QString& base, const QString& subKey)
{
    QStringList parts = base.split(separator, Qt::SkipEmptyParts);
    parts += subKey.split(separator, Qt::SkipEmptyParts);
    return parts.join(separator);
}

bool RegistryHive::hasKey(const QString& path) const
{
    return m_keys.count(fold(path)) != 0;
}

const RegistryHive::Value* RegistryHive::value(const QString& path, const QString& name) const
{
    const auto key = m_keys.find(fold(path));
    if (key == m_keys.end())
        return nullptr;
    const auto found = key->second.values.find(fold(name));
    return found == key->second.values.end() ? nullptr : &found->second;
}

void RegistryHive::createKey(const QString& path)
{
    // Keys that already exist keep the case they were created with; only the
    // new ones take the caller's.
    QString storedPath;
    for (const QString& part : path.split(separator, Qt::SkipEmptyParts)) {
        storedPath = storedPath.isEmpty() ? part : storedPath + separator + part;
        const auto [key, inserted] = m_keys.try_emplace(fold(storedPath), Key{storedPath, {}});
        storedPath = key->second.path;
    }
}

bool RegistryHive::setValue(const QString& path, const Value& value)
{
    const auto key = m_keys.find(fold(path));
    if (key == m_keys.end())
        return false;
    key->second.values[fold(value.name)] = value;
    return true;
}

bool RegistryHive::deleteValue(const QString& path, const QString& name)
{
    const auto key = m_keys.find(fold(path));
    return key != m_keys.end() && key->second.values.erase(fold(name)) != 0;
}

bool RegistryHive::deleteKey(const QString& path)
{
    const QString folded = fold(path);
    if (folded.isEmpty() || m_keys.count(folded) == 0)
        return false;
    // Sorting does not keep a key's subtree together ("a!" sorts between "a"
    // and "a\b"), so every key is checked.
    const QString below = folded + separator;
    for (auto key = m_keys.begin(); key != m_keys.end();) {
        if (key->first == folded || key->first.startsWith(below))
            key = m_keys.erase(key);
        else
            ++key;
    }
    return true;
}

QByteArray RegistryHive::toJson() const
{
    QJsonArray keys;
    for (const auto& [folded, key] : m_keys) {
        // The root key always exists; it is written only when it has values.
        if (folded.isEmpty() && key.values.empty())
            continue;
        QJsonArray values;
        for (const auto& [foldedName, value] : key.values) {
            values.append(QJsonObject{
                {QStringLiteral("name"), value.name},
                {QStringLiteral("type"), double(value.type)},
                {QStringLiteral("data"), QString::fromLatin1(value.data.toBase64())},
            });
        }
        keys.append(QJsonObject{
            {QStringLiteral("path"), key.path},
            {QStringLiteral("values"), values},
        });
    }
    const QJsonObject document{
        {QStringLiteral("format"), formatName},
        {QStringLiteral("version"), formatVersion},
        {QStringLiteral("keys"), keys},
    };
    return QJsonDocument(document).toJson(QJsonDocument::Indented);
}

std::optional<RegistryHive> RegistryHive::fromJson(const QByteArray& bytes)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    const QJsonObject top = document.object();
    if (top.value(QStringLiteral("format")).toString() != formatName
        || top.value(QStringLiteral("version")).toInt(-1) != formatVersion
        || !top.value(QStringLiteral("keys")).isArray())
        return std::nullopt;

    RegistryHive hive;
    for (const QJsonValue& keyJson : top.value(QStringLiteral("keys")).toArray()) {
        const QJsonObject key = keyJson.toObject();
        const QJsonValue pathJson = key.value(QStringLiteral("path"));
        const QJsonValue valuesJson = key.value(QStringLiteral("values"));
        if (!keyJson.isObject() || !pathJson.isString() || !valuesJson.isArray())
            return std::nullopt;
        const QString path = joinPath(QString(), pathJson.toString());
        hive.createKey(path);
        for (const QJsonValue& valueJson : valuesJson.toArray()) {
            const QJsonObject valueObject = valueJson.toObject();
            const QJsonValue nameJson = valueObject.value(QStringLiteral("name"));
            const QJsonValue dataJson = valueObject.value(QStringLiteral("data"));
            const std::optional<uint32_t> type = typeFromJson(valueObject.value(QStringLiteral("type")));
            if (!valueJson.isObject() || !nameJson.isString() || !dataJson.isString() || !type)
                return std::nullopt;
            const auto data = QByteArray::fromBase64Encoding(dataJson.toString().toLatin1(),
                                                             QByteArray::AbortOnBase64DecodingErrors);
            if (!data)
                return std::nullopt;
            hive.setValue(path, Value{nameJson.toString(), *type, *data});
        }
    }
    return hive;
}

} // namespace platform
