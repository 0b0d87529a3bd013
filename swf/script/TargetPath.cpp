#include "swf/script/TargetPath.h"

#include <string>
#include <vector>

namespace swf {

VariablePath splitVariablePath(std::string_view path)
{
    // A colon separates target and name in slash form; otherwise the last
    // dot, or else the last slash, does.
    size_t split = path.rfind(':');
    if (split == std::string_view::npos)
        split = path.rfind('.');
    if (split == std::string_view::npos)
        split = path.rfind('/');
    if (split == std::string_view::npos)
        return { {}, path, false };
    std::string_view target = path.substr(0, split);
    // "/x" is the main timeline's x: the leading slash is the target. A
    // slash before the colon ("../:x") only closes the path.
    if (target.size() > 1 && target.back() == '/')
        target.remove_suffix(1);
    if (target.empty() && path[split] == '/')
        target = "/";
    return { target, path.substr(split + 1), true };
}

namespace {

std::vector<std::string_view> pathSegments(std::string_view path)
{
    // Slash form may use "." and ".." as segments; dot form separates with
    // dots. A path with any slash, or the bare parent "..", is read in slash
    // form.
    std::vector<std::string_view> segments;
    bool slashForm = path.find('/') != std::string_view::npos || path == "..";
    size_t start = 0;
    while (start <= path.size()) {
        size_t end = path.find(slashForm ? '/' : '.', start);
        if (end == std::string_view::npos)
            end = path.size();
        segments.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return segments;
}

SpriteObject* childNamed(SpriteObject& parent, std::string_view name, NameRule rule)
{
    for (auto& [depth, object] : parent.displayList().objects()) {
        if (object->kind() == DisplayObject::Kind::Sprite && rule.same(object->name, name))
            return static_cast<SpriteObject*>(object.get());
    }
    return nullptr;
}

} // namespace

SpriteObject* resolveTarget(SpriteObject& from, SpriteObject& root, std::string_view path, NameRule rule)
{
    SpriteObject* current = &from;
    if (!path.empty() && path.front() == '/') {
        current = &root;
        path.remove_prefix(1);
    }
    // Property names and the keywords ignore letter case in every version.
    NameRule keyword { false };
    for (std::string_view segment : pathSegments(path)) {
        if (segment.empty() || segment == "." || keyword.same(segment, "this"))
            continue;
        if (keyword.same(segment, "_root") || keyword.same(segment, "_level0"))
            current = &root;
        else if (segment == ".." || keyword.same(segment, "_parent"))
            current = current->parent();
        else
            current = childNamed(*current, segment, rule);
        if (!current)
            return nullptr;
    }
    return current;
}

std::string targetPathOf(const SpriteObject& timeline)
{
    if (!timeline.parent())
        return "/";
    std::string path;
    for (const SpriteObject* s = &timeline; s->parent(); s = s->parent())
        path.insert(0, "/" + s->name);
    return path;
}

} // namespace swf
