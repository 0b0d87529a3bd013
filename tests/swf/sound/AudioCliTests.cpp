// vantor-render --audio: the WAV file's form and length, and its content.
#include "SoundTestSupport.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace soundtest;

namespace {

struct Wav {
    uint16_t channels = 0;
    uint32_t rate = 0;
    uint16_t bits = 0;
    std::vector<int16_t> samples;
};

uint32_t le(const QByteArray& bytes, int at, int size)
{
    uint32_t value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

Wav readWav(const QString& path)
{
    QFile file(path);
    Wav wav;
    if (!file.open(QIODevice::ReadOnly))
        return wav;
    QByteArray bytes = file.readAll();
    if (bytes.size() < 44 || !bytes.startsWith("RIFF") || bytes.mid(8, 8) != "WAVEfmt " || bytes.mid(36, 4) != "data"
        || le(bytes, 4, 4) != uint32_t(bytes.size() - 8) || le(bytes, 40, 4) != uint32_t(bytes.size() - 44)) {
        ADD_FAILURE() << "not a well-formed WAV file";
        return wav;
    }
    wav.channels = static_cast<uint16_t>(le(bytes, 22, 2));
    wav.rate = le(bytes, 24, 4);
    wav.bits = static_cast<uint16_t>(le(bytes, 34, 2));
    for (int i = 44; i + 1 < bytes.size(); i += 2)
        wav.samples.push_back(static_cast<int16_t>(le(bytes, i, 2)));
    return wav;
}

int runRender(const QStringList& arguments)
{
    QProcess process;
    process.start(QStringLiteral(VANTOR_RENDER_PATH), arguments);
    if (!process.waitForFinished(60000))
        return -1;
    return process.exitCode();
}

TEST(AudioCli, WritesTheSoundOfTheTicksAsWav)
{
    QTemporaryDir folder;
    auto tone = swfbuilder::sineTone(1000, 0.5, 22050);
    auto movie = eventSoundMovie({ 3, 2, true, false }, static_cast<uint32_t>(tone.size()), swfbuilder::pcm16Bytes(tone),
        {}, 4, 30, 20);
    QString moviePath = folder.filePath("tone.swf");
    QFile file(moviePath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    auto bytes = movie.build();
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    file.close();

    QString wavPath = folder.filePath("tone.wav");
    ASSERT_EQ(runRender({ moviePath, "--frames", "19", "--out", folder.filePath("last.png"), "--audio", wavPath }), 0);
    Wav wav = readWav(wavPath);
    EXPECT_EQ(wav.channels, 2);
    EXPECT_EQ(wav.rate, 44100u);
    EXPECT_EQ(wav.bits, 16);
    // Ticks 0 to 19 at 20 frames a second: exactly one second.
    EXPECT_EQ(wav.samples.size(), 44100u * 2);
    // Started on frame 4 (0.2 s), for half a second.
    EXPECT_LT(loudness(wav.samples, 0, 0.19), 0.001);
    EXPECT_GT(toneLevel(wav.samples, 0.25, 0.4, 1000), 0.4);
    EXPECT_LT(loudness(wav.samples, 0.72, 0.28), 0.001);
}

TEST(AudioCli, AnUnwritableOutputFailsAndLeavesNothing)
{
    QTemporaryDir folder;
    QString moviePath = folder.filePath("silent.swf");
    QFile file(moviePath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    auto bytes = swfbuilder::MovieBuilder().showFrame().build();
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
    file.close();
    QString wavPath = folder.filePath("missing-folder/out.wav");
    EXPECT_EQ(runRender({ moviePath, "--out", folder.filePath("x.png"), "--audio", wavPath }), 1);
    EXPECT_FALSE(QFile::exists(wavPath));
}

} // namespace
