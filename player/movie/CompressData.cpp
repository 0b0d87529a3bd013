#include "player/movie/CompressData.h"

#include "platform/BankersRound.h"
#include "player/movie/ZlibLibrary.h"

#include <new>

namespace vantor {

int64_t CompressedCapacity(int64_t sourceLength)
{
    // Computed in doubles, as the size always was: exact for every length a
    // movie can have, and the rounding rule decides the half-byte cases.
    const auto n = static_cast<double>(sourceLength);
    return platform::bankersRound(n + n * 0.001 + 15.0);
}

bool CompressData(const MovieEnvironment& env, const QByteArray& source, QByteArray& destination, int32_t level, int32_t& code)
{
    code = Z_OK;
    if (source.isEmpty())
        return true;

    QByteArray output;
    try {
        output = QByteArray(static_cast<qsizetype>(CompressedCapacity(source.size())), Qt::Uninitialized);
    } catch (const std::bad_alloc&) {
        const platform::Error error { ZlibRuntime::OutOfMemory, QStringLiteral("Out of memory") };
        ReportZlibRuntimeError(env, error);
        code = static_cast<int32_t>(error.number);
        return false;
    }
    const auto zlib = LoadZlibReporting(env, ZlibLibrary::Use::Compress);
    if (!zlib.ok()) {
        code = static_cast<int32_t>(zlib.error().number);
        return false;
    }

    auto produced = static_cast<uLongf>(output.size());
    code = zlib->compress2(reinterpret_cast<Bytef*>(output.data()), &produced, reinterpret_cast<const Bytef*>(source.constData()),
        static_cast<uLong>(source.size()), level);
    // Cutting the buffer keeps its allocation: no second copy of the output.
    output.resize(static_cast<qsizetype>(produced));
    destination = std::move(output);
    return code == Z_OK;
}

} // namespace vantor
