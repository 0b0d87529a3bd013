#pragma once

// The Windows error numbers that the platform stand-ins return, with the
// values the Windows calls use, so that code written against those calls
// compares results the same way.
namespace platform {

inline constexpr long ERROR_SUCCESS = 0;
inline constexpr long ERROR_FILE_NOT_FOUND = 2;
inline constexpr long ERROR_PATH_NOT_FOUND = 3;
inline constexpr long ERROR_ACCESS_DENIED = 5;
inline constexpr long ERROR_INVALID_HANDLE = 6;
inline constexpr long ERROR_INVALID_PARAMETER = 87;
inline constexpr long ERROR_MOD_NOT_FOUND = 126;
inline constexpr long ERROR_PROC_NOT_FOUND = 127;
inline constexpr long ERROR_BAD_EXE_FORMAT = 193;
inline constexpr long ERROR_MORE_DATA = 234;
inline constexpr long ERROR_REGISTRY_IO_FAILED = 1016;
inline constexpr long ERROR_KEY_DELETED = 1018;

} // namespace platform
