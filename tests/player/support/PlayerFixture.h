#pragma once

#include "player/startup/ProcessState.h"

#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace vantor::test {

// A player installation in a temporary folder: AppDir with its Backup folder,
// and zlib installed in the system folder where the player looks for it.
class PlayerFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString writeFile(const QString& name, const QByteArray& bytes) const;
    QString writeMovie(const QString& name, const std::vector<uint8_t>& bytes) const;
    void installZlib(bool installed) const;
    QStringList backupFiles() const;

    QTemporaryDir m_dir;
};

} // namespace vantor::test
