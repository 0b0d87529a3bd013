#include "player/movie/CompressData.h"

#include "platform/BankersRound.h"
#include "player/movie/ZlibLibrary.h"

#include <new>

namespace vantor {

namespace {

// The run-time's number for memory that could not be had.
constexpr int OutOfMemory = 7;

} // namespace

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
        ReportZlibRuntimeError(env, { OutOfMemory, QStringLiteral("Out of memory") });
        code = OutOfMemory;
        return false;
    }
    auto zlib = LoadZlibReporting(env, ZlibLibrary::Use::Compress, code);
    if (!zlib)
        return false;

    auto produced = static_cast<uLongf>(output.size());
    code = zlib->compress2(reinterpret_cast<Bytef*>(output.data()), &produced, reinterpret_cast<const Bytef*>(source.constData()),
        static_cast<uLong>(source.size()), level);
    // Cutting the buffer keeps its allocation: no second copy of the output.
    output.resize(static_cast<qsizetype>(produced));
    destination = std::move(output);
    return code == Z_OK;
}

} // namespace vantor
