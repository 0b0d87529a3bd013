#include "swf/control/MoviePlayer.h"

#include "swf/control/MovieFile.h"
#include "swf/control/TextFieldBinding.h"
#include "swf/format/TextEncoding.h"
#include "swf/render/PoolRendering.h"

#include <QDir>
#include <QFileInfo>


#include <algorithm>
#include <cmath>

namespace swf {

MoviePlayer::MoviePlayer() = default;
MoviePlayer::~MoviePlayer() = default;

bool MoviePlayer::deferIfBusy(std::function<void()> request)
{
    if (m_busy == 0)
        return false;
    m_deferred.push_back(std::move(request));
    return true;
}

Status MoviePlayer::load(const QString& path)
{
    auto movie = loadMovieFile(path);
    if (!movie) {
        if (!deferIfBusy([this] { unload(); }))
            unload();
        return movie.error();
    }
    m_movieFolder = QFileInfo(path).absolutePath();
    load(std::move(*movie));
    return Ok {};
}

void MoviePlayer::load(std::shared_ptr<const Movie> movie)
{
    if (deferIfBusy([this, movie] { load(movie); }))
        return;
    unload();
    if (!movie)
        return;
    m_bitmaps.reset(*movie);
    m_shapes.prepareAll(*movie);
    m_instance = std::make_unique<MovieInstance>(std::move(movie));
    m_instance->setLoop(m_loop);

    ScriptCallbacks script;
    script.trace = [this](const std::string& line) {
        if (m_callbacks.trace)
            m_callbacks.trace(toText(line));
    };
    // The player's trace log carries the script's warnings too, as the
    // debugging player's log does.
    script.warning = script.trace;
    script.fsCommand = [this](const std::string& command, const std::string& arguments) {
        m_events.push_back(FsCommandEvent { command, arguments });
    };
    script.openUrl = [this](const std::string& url, const std::string& window) {
        m_events.push_back(OpenUrlEvent { url, window });
    };
    script.toggleQuality = [this] { setQuality(m_quality == Quality::High ? Quality::Low : Quality::High); };
    // NetStream files: names relative to the movie's folder; nothing from
    // the network.
    script.localFile = [folder = m_movieFolder](const std::string& name) -> std::string {
        const QString text = QString::fromStdString(name);
        if (text.isEmpty() || text.contains(QStringLiteral("://")))
            return {};
        return QDir(folder).filePath(text).toStdString();
    };
    m_interpreter = std::make_unique<ActionInterpreter>(*m_instance, std::move(script));
    if (m_scriptTimeLimit)
        m_interpreter->setTimeLimit(*m_scriptTimeLimit);

    m_instance->start();
    syncTextFields();
    if (m_callbacks.movieChanged)
        m_callbacks.movieChanged();
    notifyActionsPending();
}

void MoviePlayer::unload()
{
    if (deferIfBusy([this] { unload(); }))
        return;
    ++m_generation;
    // Every revision of the old movie counts, so that the total only grows.
    m_changes += (m_instance ? m_instance->revision() : 0) + 1;
    m_events.clear();
    m_interpreter.reset();
    bool hadMovie = m_instance != nullptr;
    m_instance.reset();
    m_shapes.clear();
    m_bitmaps.clear();
    if (hadMovie && m_callbacks.movieChanged)
        m_callbacks.movieChanged();
}

void MoviePlayer::notifyActionsPending()
{
    if (m_instance && m_instance->hasPendingActions() && m_callbacks.actionsPending)
        m_callbacks.actionsPending();
}

void MoviePlayer::runPendingActions()
{
    if (m_busy > 0 || !m_instance)
        return;
    uint64_t generation = m_generation;
    // Fields placed since the last look give their variables the initial
    // text before the actions read them.
    if (m_instance->hasPendingActions())
        syncTextFields();
    while (m_instance && m_generation == generation) {
        auto pending = m_instance->takeNextActions();
        if (!pending)
            break;
        ++m_busy;
        m_interpreter->run(*pending->target, *pending->actions);
        --m_busy;
        reachSafePoint();
    }
    syncTextFields();
}

void MoviePlayer::syncTextFields()
{
    if (m_instance && m_interpreter && swf::syncTextFields(*m_instance, *m_interpreter))
        m_instance->markChanged();
}

void MoviePlayer::reachSafePoint()
{
    applyDeferred();
    while (!m_events.empty() && m_busy == 0) {
        Event event = std::move(m_events.front());
        m_events.pop_front();
        ++m_busy;
        deliver(event);
        --m_busy;
        applyDeferred();
    }
}

void MoviePlayer::applyDeferred()
{
    while (!m_deferred.empty() && m_busy == 0) {
        auto request = std::move(m_deferred.front());
        m_deferred.pop_front();
        request();
    }
}

void MoviePlayer::deliver(const Event& event)
{
    if (const auto* command = std::get_if<FsCommandEvent>(&event)) {
        if (m_callbacks.fsCommand)
            m_callbacks.fsCommand(toText(command->command), toText(command->arguments));
    } else if (const auto* url = std::get_if<OpenUrlEvent>(&event)) {
        if (m_callbacks.openUrl)
            m_callbacks.openUrl(toText(url->url), toText(url->window));
    }
}

void MoviePlayer::tick()
{
    if (m_busy > 0 || !m_instance)
        return;
    uint64_t generation = m_generation;
    runPendingActions();
    // A movie loaded by those actions' events shows its first frame and
    // runs its actions before it moves on.
    if (!m_instance || m_generation != generation)
        return;
    m_instance->tick();
    // Interval timers fire between frames, at a safe point like actions.
    ++m_busy;
    m_interpreter->runTimers();
    --m_busy;
    reachSafePoint();
    if (!m_instance || m_generation != generation)
        return;
    runPendingActions();
}

double MoviePlayer::frameRate() const
{
    double rate = m_instance ? m_instance->movie().header.frameRate : 0;
    if (!(rate > 0))
        return 12;
    return std::clamp(rate, 1.0, 120.0);
}

bool MoviePlayer::playing() const
{
    return m_instance && m_instance->root().isPlaying();
}

void MoviePlayer::setPlaying(bool playing)
{
    if (deferIfBusy([this, playing] { setPlaying(playing); }) || !m_instance)
        return;
    if (playing)
        m_instance->play(m_instance->root());
    else
        m_instance->stop(m_instance->root());
}

void MoviePlayer::setLoop(bool loop)
{
    m_loop = loop;
    if (m_instance)
        m_instance->setLoop(loop);
}

void MoviePlayer::gotoFrame(int64_t frame)
{
    if (deferIfBusy([this, frame] { gotoFrame(frame); }) || !m_instance)
        return;
    SpriteObject& root = m_instance->root();
    if (root.frameCount() == 0)
        return;
    int64_t last = static_cast<int64_t>(root.frameCount()) - 1;
    m_instance->gotoFrame(root, static_cast<uint32_t>(std::clamp<int64_t>(frame, 0, last)));
    notifyActionsPending();
}

void MoviePlayer::rewind()
{
    if (deferIfBusy([this] { rewind(); }) || !m_instance)
        return;
    gotoFrame(0);
    m_instance->stop(m_instance->root());
}

int MoviePlayer::currentFrame() const
{
    return m_instance ? static_cast<int>(m_instance->root().currentFrame()) : 0;
}

int MoviePlayer::totalFrames() const
{
    return m_instance ? static_cast<int>(m_instance->root().frameCount()) : 0;
}

void MoviePlayer::setVariable(const QString& name, const QString& value)
{
    if (deferIfBusy([this, name, value] { setVariable(name, value); }) || !m_instance || name.isEmpty())
        return;
    m_interpreter->setVariable(m_instance->root(), fromText(name), Value(fromText(value)));
    syncTextFields();
}

QString MoviePlayer::variable(const QString& name)
{
    if (!m_instance)
        return {};
    Value value = m_interpreter->getVariable(m_instance->root(), fromText(name));
    return toText(value.toString(m_instance->version()));
}

void MoviePlayer::setQuality(Quality quality)
{
    if (quality != m_quality) {
        m_quality = quality;
        ++m_changes;
    }
}

void MoviePlayer::setScaleMode(ScaleMode mode)
{
    if (mode != m_scaleMode) {
        m_scaleMode = mode;
        ++m_changes;
    }
}

void MoviePlayer::setBackgroundOverride(std::optional<Rgba> color)
{
    if (color != m_backgroundOverride) {
        m_backgroundOverride = color;
        ++m_changes;
    }
}

Rgba MoviePlayer::backgroundColor() const
{
    if (m_backgroundOverride)
        return *m_backgroundOverride;
    if (m_instance && m_instance->backgroundColor())
        return *m_instance->backgroundColor();
    return Rgba { 255, 255, 255, 255 };
}

uint64_t MoviePlayer::revision() const
{
    return m_changes + (m_instance ? m_instance->revision() : 0);
}

void MoviePlayer::render(QImage& target)
{
    if (target.isNull())
        return;
    Rgba background = backgroundColor();
    if (!m_instance) {
        target.fill(QColor(background.r, background.g, background.b));
        return;
    }
    static const DisplayList nothing;
    const SpriteObject& root = m_instance->root();
    RenderScene scene;
    scene.root = root.visible ? &root.displayList() : &nothing;
    scene.stage = stageMatrix(m_instance->movie().header.frameSize, target.size(), m_scaleMode) * root.matrix;
    scene.rootColor = root.colorTransform;
    scene.background = background;
    scene.quality = m_quality;
    scene.shapes = &m_shapes;
    renderFrame(m_renderer, target, scene);
}

QString MoviePlayer::toText(const std::string& bytes) const
{
    const std::u32string text = decodeMovieString(bytes, m_instance ? m_instance->version() : 6);
    return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}

std::string MoviePlayer::fromText(const QString& text) const
{
    const QList<uint> characters = text.toUcs4();
    const std::u32string wide(characters.begin(), characters.end());
    return encodeMovieString(wide, m_instance ? m_instance->version() : 6);
}

} // namespace swf
