#include "online/RedisRoomStore.h"

#include <hiredis/hiredis.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string_view>

#include "online/Tokens.h"

namespace wc::online {

namespace {

using Clock = std::chrono::steady_clock;
using Reply = std::unique_ptr<redisReply, void (*)(void*)>;

// The codes kept in hand, and when to fetch more.
constexpr std::size_t kCodesKept = 256, kCodesLow = 128;
// A lookup of a room whose owner seems gone waits this long for its lease to lapse.
constexpr auto kLookupWait = std::chrono::seconds(4);
// A room of a gone process that another live process is first in line for is left to it
// this long before any process claims it.
constexpr auto kSecondInLine = std::chrono::milliseconds(600);

// Writes the record if this process owns the room (or nobody does: Redis lost it); else
// says who does. KEYS: room, owned:me. ARGV: me, record, code.
constexpr const char* kPutScript = R"(
local owner = redis.call('HGET', KEYS[1], 'owner')
if owner and owner ~= ARGV[1] then return owner end
redis.call('HSET', KEYS[1], 'owner', ARGV[1], 'record', ARGV[2])
redis.call('SADD', KEYS[2], ARGV[3])
return 1
)";
// KEYS: room, owned:me. ARGV: me, code.
constexpr const char* kDropScript = R"(
if redis.call('HGET', KEYS[1], 'owner') == ARGV[1] then redis.call('DEL', KEYS[1]) end
redis.call('SREM', KEYS[2], ARGV[2])
return 1
)";
// A code for this process if no room has it. KEYS: room, owned:me. ARGV: me, code.
constexpr const char* kReserveScript = R"(
if redis.call('HSETNX', KEYS[1], 'owner', ARGV[1]) == 0 then return 0 end
redis.call('SADD', KEYS[2], ARGV[2])
return 1
)";
// The room of a process whose lease lapsed (or, with force, that is known gone), for this
// one. KEYS: room, proc:dead, owned:dead, owned:me. ARGV: dead, me, code, force.
constexpr const char* kClaimScript = R"(
local owner = redis.call('HGET', KEYS[1], 'owner')
if owner ~= ARGV[1] then
  redis.call('SREM', KEYS[3], ARGV[3])
  return {0, owner or ''}
end
if ARGV[4] ~= '1' and redis.call('EXISTS', KEYS[2]) == 1 then return {2, owner} end
redis.call('SREM', KEYS[3], ARGV[3])
local record = redis.call('HGET', KEYS[1], 'record')
if not record then
  redis.call('DEL', KEYS[1])
  return {3, ''}
end
redis.call('HSET', KEYS[1], 'owner', ARGV[2])
redis.call('SADD', KEYS[4], ARGV[3])
return {1, record}
)";

std::string roomKey(const std::string& code) { return "wc:room:" + code; }
std::string procKey(const std::string& id) { return "wc:proc:" + id; }
std::string ownedKey(const std::string& id) { return "wc:owned:" + id; }
constexpr const char* kProcs = "wc:procs";

std::string text(const redisReply* r) {
  return r && (r->type == REDIS_REPLY_STRING || r->type == REDIS_REPLY_STATUS) ? std::string(r->str, r->len)
                                                                               : std::string();
}

// FNV-1a: the same on every process, so all agree who is first in line for a room.
std::uint64_t rank(const std::string& code, const std::string& id) {
  std::uint64_t h = 1469598103934665603ull;
  for (char c : code + "/" + id) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
  return h;
}

timeval tv(std::chrono::milliseconds ms) {
  timeval t{};
  t.tv_sec = static_cast<long>(ms.count() / 1000);
  t.tv_usec = static_cast<long>((ms.count() % 1000) * 1000);
  return t;
}

}  // namespace

// One hiredis connection: commands appended, then their replies taken in order. Any failure
// (a time limit, a closed socket, a script Redis forgot) makes it useless: the store drops it
// and connects again later.
class RedisRoomStore::Connection {
 public:
  static std::unique_ptr<Connection> open(const RedisSettings& s, std::string& why) {
    redisContext* c = redisConnectWithTimeout(s.host.c_str(), s.port, tv(s.timeout));
    if (!c || c->err) {
      why = c ? c->errstr : "out of memory";
      if (c) redisFree(c);
      return nullptr;
    }
    redisSetTimeout(c, tv(s.timeout));
    redisEnableKeepAlive(c);
    auto conn = std::unique_ptr<Connection>(new Connection(c));
    for (const char* script : {kPutScript, kDropScript, kReserveScript, kClaimScript}) {
      conn->append({"SCRIPT", "LOAD", script});
      std::vector<Reply> r;
      if (!conn->replies(r) || r[0]->type != REDIS_REPLY_STRING) {
        why = conn->error();
        return nullptr;
      }
      conn->sha_[script] = text(r[0].get());
    }
    return conn;
  }
  ~Connection() { redisFree(c_); }

  void append(std::initializer_list<std::string_view> args) { append(std::vector<std::string_view>(args)); }
  void append(const std::vector<std::string_view>& args) {
    std::vector<const char*> argv;
    std::vector<std::size_t> lens;
    for (std::string_view a : args) {
      argv.push_back(a.data());
      lens.push_back(a.size());
    }
    if (redisAppendCommandArgv(c_, static_cast<int>(argv.size()), argv.data(), lens.data()) == REDIS_OK)
      ++pending_;
    else
      broken_ = true;
  }
  // EVALSHA of one of the scripts, its keys and its arguments.
  void script(const char* s, const std::vector<std::string>& keys, const std::vector<std::string>& args) {
    std::vector<std::string_view> all = {"EVALSHA", sha_[s]};
    const std::string n = std::to_string(keys.size());
    all.push_back(n);
    for (const std::string& k : keys) all.push_back(k);
    for (const std::string& a : args) all.push_back(a);
    append(all);
  }
  // The replies of all that was appended; false if any did not come or is an error.
  bool replies(std::vector<Reply>& out) {
    out.clear();
    bool ok = !broken_;
    for (; pending_ > 0; --pending_) {
      void* raw = nullptr;
      if (!ok || redisGetReply(c_, &raw) != REDIS_OK || !raw) {
        ok = false;
        continue;
      }
      Reply r(static_cast<redisReply*>(raw), freeReplyObject);
      if (r->type == REDIS_REPLY_ERROR) {
        error_ = std::string(r->str, r->len);
        ok = false;
      }
      out.push_back(std::move(r));
    }
    broken_ = broken_ || !ok;
    return ok;
  }
  std::string error() const { return c_->err ? std::string(c_->errstr) : error_.empty() ? "no answer" : error_; }

 private:
  explicit Connection(redisContext* c) : c_(c) {}
  redisContext* c_;
  int pending_ = 0;
  bool broken_ = false;
  std::string error_;
  std::map<const char*, std::string> sha_;
};

RedisRoomStore::RedisRoomStore(RedisSettings settings)
    : settings_(std::move(settings)), id_(tokens::newToken().substr(0, 16)) {}

void RedisRoomStore::start(Post post) {
  post_ = std::move(post);
  thread_ = std::thread([this] { run(); });
}

RedisRoomStore::~RedisRoomStore() { stop(); }

void RedisRoomStore::stop() {
  {
    std::lock_guard<std::mutex> g(lock_);
    if (stopping_) return;
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void RedisRoomStore::put(const std::string& code, const std::string& record, std::uint64_t version) {
  {
    std::lock_guard<std::mutex> g(lock_);
    Record& r = records_[code];
    r.text = record;
    r.version = version;
    r.written = false;
    drops_.erase(code);
  }
  wake_.notify_one();
}

void RedisRoomStore::drop(const std::string& code) {
  {
    std::lock_guard<std::mutex> g(lock_);
    records_.erase(code);
    drops_.insert(code);
  }
  wake_.notify_one();
}

std::optional<std::string> RedisRoomStore::reserveCode() {
  std::lock_guard<std::mutex> g(lock_);
  if (codes_.empty()) return std::nullopt;
  std::string code = codes_.front();
  codes_.pop_front();
  if (codes_.size() < kCodesLow) wake_.notify_one();
  return code;
}

void RedisRoomStore::locate(const std::string& code) {
  {
    std::lock_guard<std::mutex> g(lock_);
    asked_.push_back(code);
  }
  wake_.notify_one();
}

void RedisRoomStore::fail(const char* what) {
  ++errors_;
  const std::string why = redis_ ? redis_->error() : std::string("no connection");
  redis_.reset();
  up_ = false;
  nextConnect_ = Clock::now() + std::chrono::milliseconds(500);
  if (!saidDown_) {
    std::fprintf(stderr, "whosecup-server: Redis at %s:%d failed (%s: %s); the rooms play on in memory\n",
                 settings_.host.c_str(), settings_.port, what, why.c_str());
    saidDown_ = true;
  }
  // Nothing can be said of rooms asked for now; codes in hand may not be reserved any more.
  std::vector<std::string> unsure;
  {
    std::lock_guard<std::mutex> g(lock_);
    for (const std::string& c : asked_) unsure.push_back(c);
    asked_.clear();
    codes_.clear();
  }
  for (const Lookup& l : lookups_) unsure.push_back(l.code);
  lookups_.clear();
  post_([unsure](RoomHub& hub, std::int64_t now, std::vector<Outgoing>& out) {
    for (const std::string& c : unsure) hub.located(c, {Location::Kind::Unsure, {}, {}}, now, out);
    hub.codesReady(now, out);
  });
}

// Nothing can be said now of the rooms asked for.
void RedisRoomStore::unsureOfAsked() {
  std::vector<std::string> unsure;
  {
    std::lock_guard<std::mutex> g(lock_);
    unsure.assign(asked_.begin(), asked_.end());
    asked_.clear();
  }
  if (!unsure.empty())
    post_([unsure](RoomHub& hub, std::int64_t now, std::vector<Outgoing>& out) {
      for (const std::string& c : unsure) hub.located(c, {Location::Kind::Unsure, {}, {}}, now, out);
    });
}

bool RedisRoomStore::connect() {
  std::string why;
  redis_ = Connection::open(settings_, why);
  struct Tried {
    std::atomic<bool>& flag;
    ~Tried() { flag = true; }
  } tried{tried_};
  if (!redis_) {
    ++errors_;
    nextConnect_ = Clock::now() + std::chrono::milliseconds(500);
    if (!saidDown_) {
      std::fprintf(stderr, "whosecup-server: Redis at %s:%d cannot be reached (%s); the rooms play on in memory\n",
                   settings_.host.c_str(), settings_.port, why.c_str());
      saidDown_ = true;
    }
    return false;
  }
  connectedAt_ = Clock::now();
  // Whatever Redis holds now, every room's latest record goes to it again.
  std::size_t again = 0;
  {
    std::lock_guard<std::mutex> g(lock_);
    for (auto& [code, r] : records_) r.written = false;
    again = records_.size();
  }
  if (!register_()) return false;
  up_ = true;
  if (saidDown_) {
    std::fprintf(stderr, "whosecup-server: Redis at %s:%d is back; %zu rooms' records are written again\n",
                 settings_.host.c_str(), settings_.port, again);
    saidDown_ = false;
  }
  return true;
}

bool RedisRoomStore::register_() {
  const std::string ms = std::to_string(settings_.lease.count());
  redis_->append({"SET", procKey(id_), settings_.publicUrl, "PX", ms});
  redis_->append({"HSET", kProcs, id_, settings_.publicUrl});
  std::vector<Reply> r;
  if (!redis_->replies(r)) {
    fail("registering");
    return false;
  }
  nextRenew_ = Clock::now() + settings_.renew;
  return true;
}

bool RedisRoomStore::settled() const { return Clock::now() - connectedAt_ >= settings_.lease + 2 * settings_.renew; }

// The lease again; if it lapsed, this process may have lost rooms: each room's owner is
// checked, and those another process holds now are let go.
bool RedisRoomStore::renew() {
  const std::string ms = std::to_string(settings_.lease.count());
  redis_->append({"PEXPIRE", procKey(id_), ms});
  std::vector<Reply> r;
  if (!redis_->replies(r)) {
    fail("renewing the lease");
    return false;
  }
  nextRenew_ = Clock::now() + settings_.renew;
  if (r[0]->integer == 1) return true;
  if (!register_()) return false;
  {
    // Each room's write says whether it is still this process's.
    std::lock_guard<std::mutex> g(lock_);
    for (auto& [code, rec] : records_) rec.written = false;
  }
  std::fprintf(stderr, "whosecup-server: this process's lease had lapsed; its rooms are checked\n");
  return true;
}

bool RedisRoomStore::writeRecords() {
  std::vector<std::pair<std::string, Record>> todo;
  {
    std::lock_guard<std::mutex> g(lock_);
    for (auto& [code, r] : records_)
      if (!r.written) todo.push_back({code, r});
  }
  if (todo.empty()) return true;
  for (const auto& [code, r] : todo) redis_->script(kPutScript, {roomKey(code), ownedKey(id_)}, {id_, r.text, code});
  std::vector<Reply> replies;
  if (!redis_->replies(replies)) {
    fail("writing records");
    return false;
  }
  std::vector<std::pair<std::string, std::uint64_t>> kept;
  std::vector<std::pair<std::string, std::string>> gone;  // code, the owner now
  {
    std::lock_guard<std::mutex> g(lock_);
    for (std::size_t i = 0; i < todo.size(); ++i) {
      const std::string& code = todo[i].first;
      auto it = records_.find(code);
      if (replies[i]->type == REDIS_REPLY_INTEGER) {
        if (it != records_.end() && it->second.version == todo[i].second.version) it->second.written = true;
        kept.push_back({code, todo[i].second.version});
      } else {
        if (it != records_.end()) records_.erase(it);
        gone.push_back({code, text(replies[i].get())});
      }
    }
  }
  std::vector<std::pair<std::string, std::string>> lostTo;
  for (const auto& [code, owner] : gone) lostTo.push_back({code, urlOf(owner)});
  lost_ += lostTo.size();
  for (const auto& [code, url] : lostTo)
    std::fprintf(stderr, "whosecup-server: room %s is another process's now; its players go to %s\n", code.c_str(),
                 url.c_str());
  post_([kept, lostTo](RoomHub& hub, std::int64_t, std::vector<Outgoing>& out) {
    for (const auto& [code, version] : kept) hub.recorded(code, version, out);
    for (const auto& [code, url] : lostTo) hub.lose(code, url, out);
  });
  return true;
}

bool RedisRoomStore::writeDrops() {
  std::set<std::string> todo;
  {
    std::lock_guard<std::mutex> g(lock_);
    todo.swap(drops_);
  }
  if (todo.empty()) return true;
  for (const std::string& code : todo) redis_->script(kDropScript, {roomKey(code), ownedKey(id_)}, {id_, code});
  std::vector<Reply> r;
  if (!redis_->replies(r)) {
    std::lock_guard<std::mutex> g(lock_);
    drops_.insert(todo.begin(), todo.end());
    fail("dropping rooms");
    return false;
  }
  return true;
}

bool RedisRoomStore::refillCodes() {
  std::size_t have = 0;
  {
    std::lock_guard<std::mutex> g(lock_);
    have = codes_.size();
  }
  if (have >= kCodesLow) return true;
  std::vector<std::string> tried;
  for (std::size_t i = have; i < kCodesKept; ++i) {
    tried.push_back(tokens::newRoomCode());
    redis_->script(kReserveScript, {roomKey(tried.back()), ownedKey(id_)}, {id_, tried.back()});
  }
  std::vector<Reply> r;
  if (!redis_->replies(r)) {
    fail("reserving codes");
    return false;
  }
  {
    std::lock_guard<std::mutex> g(lock_);
    for (std::size_t i = 0; i < tried.size(); ++i)
      if (r[i]->integer == 1) codes_.push_back(tried[i]);
  }
  post_([](RoomHub& hub, std::int64_t now, std::vector<Outgoing>& out) { hub.codesReady(now, out); });
  return true;
}

std::string RedisRoomStore::urlOf(const std::string& id) {
  if (!redis_ || id.empty()) return {};
  redis_->append({"HGET", kProcs, id});
  std::vector<Reply> r;
  if (!redis_->replies(r)) return {};
  return text(r[0].get());
}

int RedisRoomStore::claim(const std::string& code, const std::string& dead, bool force, std::string& record) {
  redis_->script(kClaimScript, {roomKey(code), procKey(dead), ownedKey(dead), ownedKey(id_)},
                 {dead, id_, code, force ? "1" : "0"});
  std::vector<Reply> r;
  if (!redis_->replies(r) || r[0]->type != REDIS_REPLY_ARRAY || r[0]->elements != 2) return -1;
  record = text(r[0]->element[1]);
  return static_cast<int>(r[0]->element[0]->integer);
}

// Each room asked for: where it is, or claimed when its owner is gone. An owner whose lease
// has not been renewed for a while is likely gone: the answer waits for its lease to lapse
// (or be renewed) rather than send the client to a process that may not answer.
bool RedisRoomStore::answerLookups() {
  {
    std::lock_guard<std::mutex> g(lock_);
    for (const std::string& c : asked_) lookups_.push_back({c, Clock::now() + kLookupWait});
    asked_.clear();
  }
  if (lookups_.empty()) return true;
  std::vector<Lookup> still;
  std::vector<std::pair<std::string, Location>> answers;
  for (const Lookup& l : lookups_) {
    redis_->append({"HGET", roomKey(l.code), "owner"});
    std::vector<Reply> r;
    if (!redis_->replies(r)) {
      lookups_.insert(lookups_.end(), still.begin(), still.end());
      fail("looking a room up");
      return false;
    }
    const std::string owner = text(r[0].get());
    const bool late = Clock::now() >= l.deadline;
    if (owner.empty()) {
      // Just after Redis came back the owners may not have written their rooms again yet.
      if (settled() || late)
        answers.push_back({l.code, {late && !settled() ? Location::Kind::Unsure : Location::Kind::Nowhere, {}, {}}});
      else
        still.push_back(l);
      continue;
    }
    if (owner == id_) {
      redis_->append({"HGET", roomKey(l.code), "record"});
      std::vector<Reply> rec;
      if (!redis_->replies(rec)) {
        fail("looking a room up");
        return false;
      }
      const std::string record = text(rec[0].get());
      answers.push_back({l.code, {record.empty() ? Location::Kind::Nowhere : Location::Kind::Here, {}, record}});
      continue;
    }
    redis_->append({"PTTL", procKey(owner)});
    redis_->append({"HGET", kProcs, owner});
    std::vector<Reply> rr;
    if (!redis_->replies(rr)) {
      fail("looking a room up");
      return false;
    }
    const long long ttl = rr[0]->integer;
    const std::string url = text(rr[1].get());
    const bool predecessor = !url.empty() && url == settings_.publicUrl;
    const auto fresh = settings_.lease - 2 * settings_.renew;
    if (ttl >= fresh.count() && !predecessor) {
      answers.push_back({l.code, {Location::Kind::Elsewhere, url, {}}});
      continue;
    }
    if (ttl > 0 && !predecessor) {
      // Not renewed lately: wait and look again.
      if (late)
        answers.push_back({l.code, {Location::Kind::Elsewhere, url, {}}});
      else
        still.push_back(l);
      continue;
    }
    if (!settled() && !predecessor) {
      still.push_back(l);
      continue;
    }
    std::string record;
    const int got = claim(l.code, owner, predecessor, record);
    if (got < 0) {
      fail("claiming a room");
      return false;
    }
    if (got == 1) {
      ++claimed_;
      answers.push_back({l.code, {Location::Kind::Here, {}, record}});
    } else if (got == 3) {
      answers.push_back({l.code, {Location::Kind::Nowhere, {}, {}}});
    } else {
      still.push_back(l);  // someone else's now, or alive after all: looked at again
    }
  }
  lookups_ = std::move(still);
  if (!answers.empty())
    post_([answers](RoomHub& hub, std::int64_t now, std::vector<Outgoing>& out) {
      for (const auto& [code, where] : answers) hub.located(code, where, now, out);
    });
  return true;
}

// The processes: which are alive (their addresses go to the clients), and the rooms of those
// whose lease lapsed, claimed by the live process first in line for each (any live process
// after a while), so the rooms of a process gone spread over those left.
bool RedisRoomStore::scan() {
  nextScan_ = Clock::now() + settings_.scan;
  redis_->append({"HGETALL", kProcs});
  std::vector<Reply> r;
  if (!redis_->replies(r) || r[0]->type != REDIS_REPLY_ARRAY) {
    fail("reading the processes");
    return false;
  }
  std::vector<std::pair<std::string, std::string>> procs;  // id, url
  for (std::size_t i = 0; i + 1 < r[0]->elements; i += 2)
    procs.push_back({text(r[0]->element[i]), text(r[0]->element[i + 1])});
  for (const auto& [id, url] : procs) redis_->append({"PTTL", procKey(id)});
  std::vector<Reply> ttls;
  if (!redis_->replies(ttls)) {
    fail("reading the leases");
    return false;
  }
  std::vector<std::string> live = {id_}, urls;
  std::vector<std::pair<std::string, bool>> dead;  // id, known gone (it had this process's address)
  const auto now = Clock::now();
  for (std::size_t i = 0; i < procs.size(); ++i) {
    const auto& [id, url] = procs[i];
    if (id == id_) continue;
    const bool predecessor = url == settings_.publicUrl;
    if (ttls[i]->integer > 0 && !predecessor) {
      live.push_back(id);
      urls.push_back(url);
      deadSince_.erase(id);
    } else {
      deadSince_.try_emplace(id, now);
      dead.push_back({id, predecessor});
    }
  }
  std::sort(urls.begin(), urls.end());
  processes_ = live.size();
  if (urls != servers_) {
    servers_ = urls;
    post_([urls](RoomHub& hub, std::int64_t, std::vector<Outgoing>&) { hub.setServers(urls); });
  }
  std::vector<std::string> adopted;
  for (const auto& [id, predecessor] : dead) {
    if (!predecessor && !settled()) continue;
    redis_->append({"SMEMBERS", ownedKey(id)});
    std::vector<Reply> members;
    if (!redis_->replies(members) || members[0]->type != REDIS_REPLY_ARRAY) {
      fail("reading a process's rooms");
      return false;
    }
    if (members[0]->elements == 0) {
      redis_->append({"HDEL", kProcs, id});
      redis_->append({"DEL", ownedKey(id)});
      std::vector<Reply> ignored;
      if (!redis_->replies(ignored)) {
        fail("forgetting a process");
        return false;
      }
      deadSince_.erase(id);
      continue;
    }
    const bool anyone = predecessor || now - deadSince_[id] >= kSecondInLine;
    for (std::size_t k = 0; k < members[0]->elements; ++k) {
      const std::string code = text(members[0]->element[k]);
      const std::string first = *std::max_element(
          live.begin(), live.end(),
          [&code](const std::string& a, const std::string& b) { return rank(code, a) < rank(code, b); });
      if (!anyone && first != id_) continue;
      std::string record;
      const int got = claim(code, id, predecessor, record);
      if (got < 0) {
        fail("claiming a room");
        return false;
      }
      if (got == 1) adopted.push_back(std::move(record));
    }
  }
  if (!adopted.empty()) {
    claimed_ += adopted.size();
    std::fprintf(stderr, "whosecup-server: %zu rooms of a process gone go on here\n", adopted.size());
    post_([adopted](RoomHub& hub, std::int64_t at, std::vector<Outgoing>& out) {
      for (const std::string& record : adopted) hub.adopt(record, at, out);
    });
  }
  return true;
}

void RedisRoomStore::run() {
  for (;;) {
    {
      std::unique_lock<std::mutex> g(lock_);
      wake_.wait_for(g, std::chrono::milliseconds(50), [this] {
        if (stopping_ || !asked_.empty()) return true;
        if (!redis_) return false;  // records wait for Redis to be back
        if (!drops_.empty() || codes_.size() < kCodesLow) return true;
        return std::any_of(records_.begin(), records_.end(), [](const auto& r) { return !r.second.written; });
      });
      if (stopping_) break;
    }
    if (!redis_) {
      if (Clock::now() >= nextConnect_) connect();
      if (!redis_) {
        unsureOfAsked();
        continue;
      }
    }
    if (Clock::now() >= nextRenew_ && !renew()) continue;
    if (!writeRecords() || !writeDrops() || !answerLookups() || !refillCodes()) continue;
    if (Clock::now() >= nextScan_) scan();
  }
  // Stopping: what is left is written, and the lease given up so the rooms go on elsewhere.
  if (redis_ && writeRecords() && writeDrops()) {
    redis_->append({"DEL", procKey(id_)});
    std::vector<Reply> r;
    redis_->replies(r);
  }
  redis_.reset();
}

}  // namespace wc::online
