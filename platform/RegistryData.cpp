#include "platform/RegistryData.h"

namespace platform {

QByteArray registryString(const QString& text)
{
    QByteArray data = text.toUtf8();
    data.append('\0');
    return data;
}

QByteArray registryDword(uint32_t value)
{
    QByteArray data(4, '\0');
    for (int i = 0; i < 4; ++i)
        data[i] = char((value >> (8 * i)) & 0xff);
    return data;
}

QString stringFromRegistry(const QByteArray& data)
{
    const qsizetype end = data.indexOf('\0');
    return QString::fromUtf8(end < 0 ? data : data.left(end));
}

std::optional<uint32_t> dwordFromRegistry(const QByteArray& data)
{
    if (data.size() != 4)
        return std::nullopt;
    uint32_t value = 0;
    for (int i = 0; i < 4; ++i)
        value |= uint32_t(uint8_t(data[i])) << (8 * i);
    return value;
}

} // namespace platform
