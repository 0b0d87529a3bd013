#pragma once

#include "player/movie/MovieEnvironment.h"
#include "player/base/ProcessState.h"
#include "tests/support/FakeServices.h"

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace vantor::test {

// A player installation in a temporary folder: AppDir with its Backup folder,
// and zlib installed in the system folder where the player looks for it. The
// fixture is the process state its tests hand to what they run, and it keeps
// fake platform services for them.
class PlayerFixture : public ::testing::Test, public ProcessState {
protected:
    void SetUp() override;
    void TearDown() override;

    QString writeFile(const QString& name, const QByteArray& bytes) const;
    QString writeMovie(const QString& name, const std::vector<uint8_t>& bytes) const;
    void installZlib(bool installed) const;
    QStringList backupFiles() const;
    // What the movie routines run with here: boxes to the fakes, work files
    // in BackupDir, progress texts into m_statuses.
    MovieEnvironment environment();

    platform::test::FakeServices m_services;
    QStringList m_statuses;

    QTemporaryDir m_dir;
};

} // namespace vantor::test
