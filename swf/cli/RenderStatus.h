#pragma once

#include <array>

namespace swf {

// Exit statuses of vantor-render.
enum class RenderStatus { Done = 0, Failed = 1, NotAMovie = 2, GaveUp = 3 };

struct RenderStatusText {
    RenderStatus status;
    const char* meaning;
};

// What each status means, as --help and the read-me tell it.
inline constexpr std::array renderStatusTexts {
    RenderStatusText { RenderStatus::Done, "done" },
    RenderStatusText { RenderStatus::Failed, "bad arguments, or a picture not written" },
    RenderStatusText { RenderStatus::NotAMovie, "not a movie (missing, unreadable or damaged)" },
    RenderStatusText { RenderStatus::GaveUp,
        "--thumbnail gave up: the movie needed more time or memory" },
};

} // namespace swf
