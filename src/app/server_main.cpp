// The match server: rooms of the game played from separate devices, and the built page.
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include "BuildInfo.h"
#include "core/MatchRecord.h"
#include "online/Server.h"

namespace {

// The defaults named here are only text: apart from build/web, main sets none of them, so a
// changed default in ServerOptions needs the same change here.
constexpr const char* kUsage =
    "usage: whosecup-server [--bind ADDRESS] [--port PORT] [--web DIR] [--redis HOST:PORT [--public URL]]\n"
    "                       [--pid-file FILE]\n"
    "       whosecup-server --help | --version\n"
    "  --bind ADDRESS   the address to listen on (default 127.0.0.1; TLS comes from a reverse proxy)\n"
    "  --port PORT      the port (default 8765; 0 for any free one, printed at start)\n"
    "  --web DIR        the built browser page to serve (default build/web when it exists)\n"
    "  --redis HOST:PORT  share rooms with other processes through this Redis\n"
    "  --public URL     with --redis: the WebSocket address clients reach this process at\n"
    "                   (default ws://ADDRESS:PORT/ws)\n"
    "  --pid-file FILE  keep this process's id in FILE while it runs\n"
    "  /metrics on the same port: rooms, clients, messages, answer times, Redis errors\n"
    "options for tests:\n"
    "  --speed N            the rooms' clock runs N times faster than the real one\n"
    "  --away-seconds S     a person away this long has the computer play for them (default 120)\n"
    "  --close-seconds S    a room with no person connected this long closes (default 600)\n"
    "  --max-rooms N        rooms at most (default 10000)\n"
    "  --seed N             every room's draws from N and the room's number\n"
    "  --start-from FILE    every room plays on from this saved match instead of a new one\n";

// Returns the exit status 2, so main can report and stop in one statement; the message goes to
// stderr, while --help prints the same usage on stdout.
int bad(const char* arg) {
  std::fprintf(stderr, "whosecup-server: bad argument '%s'\n%s", arg, kUsage);
  return 2;
}

// Reads the whole of arg as a number from lo to hi, both included. Text left over, as in "80x", an
// empty argument or a value too large for T gives false and leaves out untouched. T is deduced
// from out and both bounds, so all three must have exactly the same type.
template <class T>
bool number(const char* arg, T& out, T lo, T hi) {
  const char* end = arg + std::strlen(arg);
  T v{};
  auto [at, ec] = std::from_chars(arg, end, v);
  if (ec != std::errc{} || at != end || v < lo || v > hi) return false;
  out = v;
  return true;
}

}  // namespace

// Fills the options from left to right, so a repeated option keeps its last value and --help or
// --version ends the run at once, unless a bad argument came before it. The saved match and the
// default web directory wait until every argument has been accepted.
int main(int argc, char** argv) {
  wc::online::ServerOptions o;
  bool webGiven = false;
  std::string startFrom;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    // An option that needs a value but stands last matches no branch below and is reported as bad
    // by its own name.
    const bool hasValue = i + 1 < argc;
    if (std::strcmp(a, "--help") == 0) {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (std::strcmp(a, "--version") == 0) {
      std::printf("whosecup-server %s\n", wc::build::kVersion);
      return 0;
    } else if (std::strcmp(a, "--bind") == 0 && hasValue) {
      o.bind = argv[++i];
    } else if (std::strcmp(a, "--port") == 0 && hasValue) {
      // The increment has already happened when bad runs, so the message names the value and not
      // the option.
      if (!number(argv[++i], o.port, 0, 65535)) return bad(argv[i]);
    } else if (std::strcmp(a, "--web") == 0 && hasValue) {
      o.webDir = argv[++i];
      webGiven = true;
    } else if (std::strcmp(a, "--redis") == 0 && hasValue) {
      o.redis = argv[++i];
    } else if (std::strcmp(a, "--public") == 0 && hasValue) {
      o.publicUrl = argv[++i];
      if (!wc::online::serverUrl(o.publicUrl)) return bad(argv[i]);
    } else if (std::strcmp(a, "--pid-file") == 0 && hasValue) {
      o.pidFile = argv[++i];
    } else if (std::strcmp(a, "--speed") == 0 && hasValue) {
      int speed = 1;
      if (!number(argv[++i], speed, 1, 1000)) return bad(argv[i]);
      o.speed = speed;
    } else if (std::strcmp(a, "--away-seconds") == 0 && hasValue) {
      std::int64_t s = 0;
      if (!number(argv[++i], s, std::int64_t{0}, std::int64_t{86400})) return bad(argv[i]);
      // The hub's timings count in millionths of a second: 120 becomes 120,000,000. The largest
      // value, 86400, gives 86,400,000,000, which needs the 64-bit type.
      o.hub.timing.awayTakeover = s * 1'000'000;
    } else if (std::strcmp(a, "--close-seconds") == 0 && hasValue) {
      std::int64_t s = 0;
      if (!number(argv[++i], s, std::int64_t{0}, std::int64_t{86400})) return bad(argv[i]);
      o.hub.timing.closeEmpty = s * 1'000'000;
    } else if (std::strcmp(a, "--max-rooms") == 0 && hasValue) {
      std::size_t n = 0;
      if (!number(argv[++i], n, std::size_t{0}, wc::online::kMaxRooms)) return bad(argv[i]);
      o.hub.maxRooms = n;
    } else if (std::strcmp(a, "--seed") == 0 && hasValue) {
      std::uint64_t seed = 0;
      // The upper bound is the largest 64-bit value, so only the parse itself can refuse a seed.
      if (!number(argv[++i], seed, std::uint64_t{0}, ~std::uint64_t{0})) return bad(argv[i]);
      o.hub.seed = seed;
    } else if (std::strcmp(a, "--start-from") == 0 && hasValue) {
      startFrom = argv[++i];
    } else {
      return bad(a);
    }
  }
  if (!startFrom.empty()) {
    std::ifstream in(startFrom, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    std::string why;
    auto saved = wc::matchrecord::read(text.str(), why);
    // A file that could not be opened leaves the stream failed, so it is refused whatever the
    // reader made of the empty text.
    if (!in || !saved) {
      std::fprintf(stderr, "whosecup-server: cannot start from '%s': %s\n", startFrom.c_str(),
                   why.empty() ? "unreadable" : why.c_str());
      return 2;
    }
    o.hub.startFrom = saved->match;
  }
  if (!webGiven) {
    std::error_code ec;
    // Relative to the working directory. With the error code a failed lookup counts as no
    // directory instead of throwing.
    if (std::filesystem::is_directory("build/web", ec)) o.webDir = "build/web";
  }
  return wc::online::runServer(o);
}
