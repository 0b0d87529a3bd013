#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>

namespace platform {

// Conversions between plain values and the registry's data bytes, so that
// callers do not build NUL terminators and byte orders by hand.

// REG_SZ / REG_EXPAND_SZ data: the text in UTF-8 with its terminating NUL.
QByteArray registryString(const QString& text);

// REG_DWORD data: four bytes, least significant first.
QByteArray registryDword(uint32_t value);

// The text of string data, up to its first NUL (or all of it without one).
QString stringFromRegistry(const QByteArray& data);

// The number in REG_DWORD data; nothing when the data are not four bytes.
std::optional<uint32_t> dwordFromRegistry(const QByteArray& data);

} // namespace platform
