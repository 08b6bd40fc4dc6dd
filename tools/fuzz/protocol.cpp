// The libFuzzer entry over the match server's protocol: the bytes are lines, each one
// message from one of three connections to a room hub (the time moves on a little between
// them). The parser must never crash or hang, whatever it reads back must write and read
// again as the same message, and the hub must answer every message without breaking.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "online/Protocol.h"
#include "online/RoomHub.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace wc::online;
  const std::string_view all(reinterpret_cast<const char*>(data), size);
  // The whole input as one message, both ways.
  ParsedClient whole = parseClient(all);
  if (whole.message) {
    const std::string again = write(*whole.message);
    ParsedClient back = parseClient(again);
    if (!back.message || write(*back.message) != again) std::abort();
  } else if (whole.refusal.code.empty()) {
    std::abort();  // a refusal always says why
  }
  if (auto s = parseServer(all)) {
    auto back = parseServer(write(*s));
    if (!back || write(*back) != write(*s)) std::abort();
  }
  // Line by line into a hub, as three connections.
  HubSettings settings;
  settings.seed = 1;
  settings.maxRooms = 4;
  RoomHub hub(settings);
  std::vector<Outgoing> out;
  std::int64_t now = 0;
  std::size_t start = 0, n = 0;
  while (start <= all.size() && n < 200) {
    std::size_t end = all.find('\n', start);
    if (end == std::string_view::npos) end = all.size();
    const std::string_view line = all.substr(start, end - start);
    const ConnId c = 1 + n % 3;
    const std::size_t before = out.size();
    if (line == "drop")
      hub.disconnected(c, now, out);
    else
      hub.receive(c, line, now, out);
    if (line != "drop" && out.size() == before) std::abort();  // every message is answered
    now += 350'000;
    hub.advance(now, out);
    out.clear();
    start = end + 1;
    ++n;
  }
  return 0;
}
