#pragma once

#include <QString>

namespace platform {

// The program's version resource. Each program compiles its own values in
// (see cmake/VersionResource.cmake), so one platform library serves both.
struct VersionInfo {
    QString productName;
    QString companyName;
    QString legalCopyright;
    QString legalTrademarks;
    int major;
    int minor;
    int revision;
};

const VersionInfo& programVersion();

} // namespace platform
