#pragma once

#include <QString>

#include <optional>

namespace swf {

// A movie file's address as _url gives it ("file:///folder/movie.swf").
QString fileUrlOf(const QString& path);

// The local file a movie at `baseUrl` (a file: address; empty when the
// movie came from no file: then `fallbackFolder` is its folder) reads for
// `address`: a relative path is found beside the movie, a file: address is
// taken as it is; a query or a fragment is left off. Nothing for http, https
// or any other scheme: movies never reach the network.
std::optional<QString> localPathFor(const QString& address, const QString& baseUrl, const QString& fallbackFolder);

// The one line a refused address gets on standard error.
void reportRefusedAddress(const QString& address);

} // namespace swf
