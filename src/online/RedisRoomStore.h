#pragma once
// The rooms' store shared by several server processes, in Redis (Debian's redis-server),
// through hiredis on a thread of its own, with a time limit on every call: the match loop
// only hands it records and takes its answers, so a Redis that is slow or gone never holds
// a match up. While Redis cannot be reached the rooms play on in memory; the store logs one
// line, and writes every room's latest record again when Redis is back.
//
// What it keeps there (docs/online.md has the whole picture):
//   wc:procs           hash: each process's id -> its public address
//   wc:proc:ID         the process's lease, renewed every `renew`, lapsing after `lease`
//   wc:room:CODE       hash: owner (a process id) and record (the room's record)
//   wc:owned:ID        set: the codes a process owns
// A room's owner is the process named in it while that process's lease stands. A claim of a
// room whose owner's lease lapsed, and every write of a record, is one Lua script: atomic,
// and a record is written only by its owner, so two processes never both keep one room and
// one that lost a room learns it at its next write (or when its own lease is found lapsed).
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "online/RoomHub.h"
#include "online/RoomStore.h"

namespace wc::online {

struct RedisSettings {
  std::string host = "127.0.0.1";
  int port = 6379;
  std::string publicUrl;  // where clients reach this process: ws://host:port/ws
  std::chrono::milliseconds lease{1500};
  std::chrono::milliseconds renew{250};
  std::chrono::milliseconds scan{200};
  std::chrono::milliseconds timeout{300};  // every connect and every call
};

class RedisRoomStore final : public RoomStore {
 public:
  // Runs `task` on the hub's own thread, with the hub, the rooms' clock and what to send.
  using Task = std::function<void(RoomHub&, std::int64_t, std::vector<Outgoing>&)>;
  using Post = std::function<void(Task)>;

  explicit RedisRoomStore(RedisSettings settings);
  ~RedisRoomStore() override;
  RedisRoomStore(const RedisRoomStore&) = delete;
  RedisRoomStore& operator=(const RedisRoomStore&) = delete;

  void put(const std::string& code, const std::string& record, std::uint64_t version) override;
  void drop(const std::string& code) override;
  bool shared() const override { return true; }
  // Until the first try to connect has ended, rooms asked for wait for it.
  bool reachable() const override { return up_ || !tried_; }
  std::optional<std::string> reserveCode() override;
  void locate(const std::string& code) override;

  // Starts the store's thread: its answers go through `post`.
  void start(Post post);
  // Writes what is left, gives the lease up (so that another process claims the rooms at
  // once) and stops the thread.
  void stop();

  // For the metrics.
  std::uint64_t errors() const { return errors_; }
  std::uint64_t claimed() const { return claimed_; }
  std::uint64_t lost() const { return lost_; }
  bool up() const { return up_; }
  // The live processes sharing the rooms, this one included, as last seen.
  std::size_t processes() const { return processes_; }
  const std::string& id() const { return id_; }

 private:
  struct Record {
    std::string text;
    std::uint64_t version = 0;
    bool written = false;
  };
  struct Lookup {
    std::string code;
    std::chrono::steady_clock::time_point deadline;
  };
  class Connection;

  void run();
  bool connect();
  void fail(const char* what);
  void unsureOfAsked();
  bool register_();
  bool renew();
  bool writeRecords();
  bool writeDrops();
  bool refillCodes();
  bool answerLookups();
  bool scan();
  // Claims `code` from the process `dead` (at once, without its lease lapsing, when `force`):
  // 1 claimed (`record` set), 0 not its room any more, 2 its owner is alive, 3 no record.
  int claim(const std::string& code, const std::string& dead, bool force, std::string& record);
  bool settled() const;  // connected long enough for every live process to have renewed its lease
  std::string urlOf(const std::string& id);

  RedisSettings settings_;
  Post post_;
  std::string id_;
  std::thread thread_;

  // Shared with the hub's thread, under `lock_`.
  mutable std::mutex lock_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::map<std::string, Record> records_;  // every room this process owns: its latest record
  std::set<std::string> drops_;
  std::deque<std::string> codes_;  // reserved for this process, not yet used
  std::deque<std::string> asked_;  // lookups from the hub
  std::atomic<bool> up_{false}, tried_{false};
  std::atomic<std::size_t> processes_{1};
  std::atomic<std::uint64_t> errors_{0}, claimed_{0}, lost_{0};

  // The thread's own.
  std::unique_ptr<Connection> redis_;
  std::vector<Lookup> lookups_;
  std::chrono::steady_clock::time_point connectedAt_, nextConnect_, nextRenew_, nextScan_;
  std::map<std::string, std::chrono::steady_clock::time_point> deadSince_;
  std::vector<std::string> servers_;
  bool saidDown_ = false;
};

}  // namespace wc::online
