// whosecup-fuzz: random whole matches on the headless backend, seed after seed, with the
// invariants checked after every frame. Worker processes play the seeds; the supervisor
// notices a broken invariant, a crash (a sanitizer report) or a hang, then shrinks the
// failing input by deleting actions and prints the seed and the shortest input.
//
//   whosecup-fuzz --seconds 5            play for five seconds (seeds 1, 2, 3, ...)
//   whosecup-fuzz --seeds 100000 -j 8    play exactly these seeds on eight workers
//   whosecup-fuzz --seed 4711            play one seed and describe it
//   whosecup-fuzz --replay HEX           play one encoded input (as printed on failure)
//   whosecup-fuzz --write-corpus DIR     write the inputs of seeds 1..50 as libFuzzer seeds
//   whosecup-fuzz --help | --version
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "BuildInfo.h"
#include "support/RandomMatch.h"

using namespace wc::fuzz;

namespace {

double nowSeconds() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

struct Slot {
  std::atomic<std::uint64_t> seed{0};
  std::atomic<std::uint64_t> runs{0};
  std::atomic<std::uint64_t> matches{0}, won{0}, moves{0}, frames{0};
  std::atomic<double> heartbeat{0};
  std::atomic<double> virtualSeconds{0};
};

struct Args {
  std::uint64_t seeds = 0;  // 0: by time
  double seconds = 0;
  std::uint64_t start = 1;
  int jobs = 1;
  std::size_t maxActions = 600;
  double hangSeconds = 120;
  bool keepGoing = false;
  bool hasSeed = false;
  std::uint64_t seed = 0;
  bool hasReplay = false;
  std::vector<std::uint8_t> replay;
  std::string corpus;
  bool help = false, version = false;
};

// Ctrl-C (or a TERM) ends the run early with its summary; the workers leave it to us.
volatile sig_atomic_t stopRequested = 0;
void requestStop(int) { stopRequested = 1; }

enum Verdict { Pass = 0, Broken = 1, Crash = 2, Hang = 3 };

const char* verdictName(Verdict v) {
  switch (v) {
    case Broken: return "invariant broken";
    case Crash: return "crash";
    case Hang: return "hang";
    default: return "pass";
  }
}

// Plays an input in a child process, so that a crash or a hang is an answer, not the end.
Verdict runIsolated(const Input& in, double timeout, std::string* fault) {
  constexpr std::size_t kBuf = 1 << 16;
  void* mem = mmap(nullptr, kBuf, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  char* buf = static_cast<char*>(mem);
  buf[0] = 0;
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid == 0) {
    Outcome o = run(in);
    if (o.failed) {
      std::snprintf(buf, kBuf, "%s", o.fault.c_str());
      _exit(o.fault.rfind("  hang", 0) == 0 ? 4 : 3);
    }
    _exit(0);
  }
  const double until = nowSeconds() + timeout;
  int status = 0;
  Verdict v = Pass;
  for (;;) {
    pid_t r = waitpid(pid, &status, WNOHANG);
    if (r == pid) {
      if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
        v = Pass;
      else if (WIFEXITED(status) && WEXITSTATUS(status) == 3)
        v = Broken;
      else if (WIFEXITED(status) && WEXITSTATUS(status) == 4)
        v = Hang;
      else
        v = Crash;
      break;
    }
    if (nowSeconds() > until) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      v = Hang;
      break;
    }
    usleep(2000);
  }
  if (fault) *fault = buf;
  munmap(mem, kBuf);
  return v;
}

// Shrinks a failing input to the shortest that fails the same way, and prints it.
void report(const Input& original, const char* origin, Verdict v, const std::string& fault, double timeout) {
  std::printf("\n==== %s: %s\n%s", origin, verdictName(v), fault.c_str());
  const std::string kind = faultKind(fault);
  int tries = 0;
  Input small = shrink(original, [&](const Input& candidate) {
    ++tries;
    std::string f;
    Verdict cv = runIsolated(candidate, timeout, &f);
    return cv == v && (v != Broken || faultKind(f) == kind);
  });
  std::string f;
  runIsolated(small, timeout, &f);
  std::printf("---- shortest input that still fails (%zu of %zu actions, %d tries):\n%s%s", small.actions.size(),
              original.actions.size(), tries, describe(small).c_str(), f.c_str());
  std::printf("---- replay: whosecup-fuzz --replay %s\n", toHex(encode(small)).c_str());
  std::fflush(stdout);
}

int playOne(const Input& in, const char* origin) {
  std::printf("%s", describe(in).c_str());
  Outcome o = run(in);
  std::printf("%d match(es), %d won, %llu moves, %llu frames, %.1f s virtual: %s\n%s", o.matches, o.won,
              static_cast<unsigned long long>(o.moves), static_cast<unsigned long long>(o.frames), o.virtualSeconds,
              o.failed ? "FAILED" : "ok", o.fault.c_str());
  if (o.failed) std::printf("(%s: broke during action %zu)\n", origin, o.failedAt);
  return o.failed ? 1 : 0;
}

constexpr const char* kUsage =
    "usage: whosecup-fuzz [--seconds S | --seeds N] [--start N] [-j N] [--max-actions N]\n"
    "                     [--hang-seconds S] [--keep-going]\n"
    "       whosecup-fuzz --seed N | --replay HEX | --write-corpus DIR\n"
    "       whosecup-fuzz --help | --version\n"
    "  N: a whole number (seeds and counts from 0 up, workers from 1 to 1024)\n"
    "  S: seconds, more than 0\n"
    "  HEX: an even number of hex digits, as printed on failure\n"
    "  DIR: an existing folder\n"
    "exit status: 0 when every input passed, 1 when one failed or a file could not be written,\n"
    "2 for a bad command line\n";

[[noreturn]] void usage(const std::string& problem) {
  std::fprintf(stderr, "whosecup-fuzz: %s\n%s", problem.c_str(), kUsage);
  std::exit(2);
}

// Command-line words, each checked for what it stands for: a missing, negative, partial or
// out-of-range value is a usage error, never a quiet 0.
class Words {
 public:
  Words(int argc, char** argv) : argc_(argc), argv_(argv) {}
  bool more() const { return i_ + 1 < argc_; }
  std::string next() { return argv_[++i_]; }
  std::string value(const std::string& option) {
    if (!more()) usage(option + " needs a value");
    return next();
  }
  std::uint64_t count(const std::string& option, std::uint64_t lo = 0,
                      std::uint64_t hi = std::numeric_limits<std::uint64_t>::max()) {
    const std::string v = value(option);
    errno = 0;
    char* end = nullptr;
    const unsigned long long n =
        v.empty() || !std::isdigit(static_cast<unsigned char>(v[0])) ? 0 : std::strtoull(v.c_str(), &end, 10);
    if (!end || *end || errno == ERANGE || n < lo || n > hi)
      usage(option + " needs a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) + ", got " +
            quoted(v));
    return n;
  }
  double seconds(const std::string& option) {
    const std::string v = value(option);
    char* end = nullptr;
    const double d = v.empty() ? 0 : std::strtod(v.c_str(), &end);
    if (!end || *end || !std::isfinite(d) || d <= 0)
      usage(option + " needs a number of seconds above 0, got " + quoted(v));
    return d;
  }

 private:
  static std::string quoted(const std::string& s) { return "\"" + s + "\""; }
  int argc_;
  char** argv_;
  int i_ = 0;
};

Args parse(int argc, char** argv) {
  Args a;
  Words w(argc, argv);
  while (w.more()) {
    const std::string s = w.next();
    if (s == "--seeds")
      a.seeds = w.count(s, 1);
    else if (s == "--seconds")
      a.seconds = w.seconds(s);
    else if (s == "--start")
      a.start = w.count(s);
    else if (s == "-j" || s == "--jobs")
      a.jobs = static_cast<int>(w.count(s, 1, 1024));
    else if (s == "--max-actions")
      a.maxActions = w.count(s, 1, 1u << 20);
    else if (s == "--hang-seconds")
      a.hangSeconds = w.seconds(s);
    else if (s == "--keep-going")
      a.keepGoing = true;
    else if (s == "--seed")
      a.hasSeed = true, a.seed = w.count(s);
    else if (s == "--replay") {
      auto bytes = fromHex(w.value(s));
      if (!bytes) usage("--replay needs an even number of hex digits");
      a.replay = std::move(*bytes);
      a.hasReplay = true;
    } else if (s == "--write-corpus") {
      a.corpus = w.value(s);
      if (a.corpus.empty()) usage("--write-corpus needs a folder");
    } else if (s == "--help")
      a.help = true;
    else if (s == "--version")
      a.version = true;
    else
      usage("unknown argument " + s);
  }
  if (a.seeds == 0 && a.seconds <= 0) a.seconds = 5;
  return a;
}

// The modes that play one input or write files, instead of a run over many seeds; the exit
// status, or -1 for a run over seeds.
int playSingle(const Args& args) {
  if (args.hasReplay) return playOne(decode(args.replay.data(), args.replay.size()), "replay");
  if (args.help) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (args.version) {
    std::printf("whosecup-fuzz %s\n", wc::build::kVersion);
    return 0;
  }
  if (!args.corpus.empty()) {
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
      auto bytes = encode(generate(seed, args.maxActions));
      std::string path = args.corpus + "/seed-" + std::to_string(seed);
      FILE* f = std::fopen(path.c_str(), "wb");
      const bool written = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
      if ((f && std::fclose(f) != 0) || !written) {
        std::fprintf(stderr, "whosecup-fuzz: cannot write %s: %s\n", path.c_str(), std::strerror(errno));
        return 1;
      }
    }
    std::printf("whosecup-fuzz: wrote 50 inputs to %s\n", args.corpus.c_str());
    return 0;
  }
  if (args.hasSeed) return playOne(generate(args.seed, args.maxActions), ("seed " + std::to_string(args.seed)).c_str());
  return -1;
}

// The workers of a run over seeds and their shared counters.
class Run {
 public:
  explicit Run(const Args& args) : args_(args), jobs_(args.jobs), pids_(args.jobs) {
    void* mem = mmap(nullptr, sizeof(Slot) * jobs_, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    slots_ = new (mem) Slot[jobs_];
    t0_ = nowSeconds();
    deadline_ = args.seconds > 0 ? t0_ + args.seconds : 0;
  }

  // Starts the workers and watches them until all are done, a failure ends the run or the
  // user stops it; the number of failures.
  int supervise();
  // The one summary line; the program's exit status.
  int summary(int failures) const;

 private:
  pid_t startWorker(int j, std::uint64_t firstSeed);
  void stopAll();
  // Looks at worker j once; true if it failed (then reported, and restarted or stopped).
  bool check(int j, int& live);

  const Args& args_;
  const int jobs_;
  Slot* slots_ = nullptr;
  std::vector<pid_t> pids_;
  double t0_ = 0, deadline_ = 0;
};

// Worker j plays seeds start + j, start + j + jobs, ...; it ends on the first failure
// with the seed in its slot (exit 3), or dies of a crash with the seed still there.
pid_t Run::startWorker(int j, std::uint64_t firstSeed) {
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid != 0) return pid;
  signal(SIGINT, SIG_IGN);
  signal(SIGTERM, SIG_DFL);
  Slot& s = slots_[j];
  for (std::uint64_t seed = firstSeed;; seed += jobs_) {
    if (args_.seeds && seed >= args_.start + args_.seeds) break;
    if (deadline_ && nowSeconds() > deadline_) break;
    s.seed = seed;
    s.heartbeat = nowSeconds();
    Outcome o = run(generate(seed, args_.maxActions));
    if (o.failed) _exit(3);
    s.matches += o.matches;
    s.won += o.won;
    s.moves += o.moves;
    s.frames += o.frames;
    s.virtualSeconds = s.virtualSeconds + o.virtualSeconds;
    ++s.runs;
  }
  _exit(0);
}

void Run::stopAll() {
  for (int k = 0; k < jobs_; ++k)
    if (pids_[k] > 0) {
      int st = 0;
      kill(pids_[k], SIGKILL);
      waitpid(pids_[k], &st, 0);
      pids_[k] = 0;
    }
}

bool Run::check(int j, int& live) {
  int status = 0;
  pid_t r = waitpid(pids_[j], &status, WNOHANG);
  Verdict v = Pass;
  if (r == pids_[j]) {
    if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
      pids_[j] = 0;
      --live;
      return false;
    }
    v = WIFEXITED(status) && WEXITSTATUS(status) == 3 ? Broken : Crash;
  } else if (nowSeconds() - slots_[j].heartbeat > args_.hangSeconds) {
    kill(pids_[j], SIGKILL);
    waitpid(pids_[j], &status, 0);
    v = Hang;
  } else {
    return false;
  }
  const std::uint64_t seed = slots_[j].seed;
  Input in = generate(seed, args_.maxActions);
  std::string fault;
  Verdict again = runIsolated(in, args_.hangSeconds, &fault);
  if (again == Pass) {
    std::printf("\n==== seed %llu: %s once, passes on its own (not reproducible)\n",
                static_cast<unsigned long long>(seed), verdictName(v));
  } else {
    report(in, ("seed " + std::to_string(seed)).c_str(), again, fault, args_.hangSeconds);
  }
  if (args_.keepGoing) {
    // The worker's count for the failing seed is not kept; go on with its next seed.
    ++slots_[j].runs;
    pids_[j] = startWorker(j, seed + jobs_);
  } else {
    pids_[j] = 0;
    stopAll();
    live = 0;
  }
  return true;
}

int Run::supervise() {
  signal(SIGINT, requestStop);
  signal(SIGTERM, requestStop);
  for (int j = 0; j < jobs_; ++j) pids_[j] = startWorker(j, args_.start + j);
  int failures = 0, live = jobs_;
  while (live > 0) {
    usleep(20000);
    if (stopRequested) {
      stopAll();
      std::printf("whosecup-fuzz: stopped early\n");
      break;
    }
    for (int j = 0; j < jobs_ && live > 0; ++j)
      if (pids_[j] > 0 && check(j, live)) ++failures;
  }
  return failures;
}

int Run::summary(int failures) const {
  std::uint64_t runs = 0, matches = 0, won = 0, moves = 0, frames = 0;
  double virt = 0;
  for (int j = 0; j < jobs_; ++j) {
    runs += slots_[j].runs;
    matches += slots_[j].matches;
    won += slots_[j].won;
    moves += slots_[j].moves;
    frames += slots_[j].frames;
    virt += slots_[j].virtualSeconds;
  }
  const double wall = nowSeconds() - t0_;
  std::printf(
      "whosecup-fuzz: %llu random inputs (seeds from %llu), %llu matches started, %llu won, %llu moves, "
      "%llu frames, %.1f h of virtual play in %.1f s on %d worker(s) (%.0f inputs/s, %.0f moves/s); "
      "%d failure(s)\n",
      static_cast<unsigned long long>(runs), static_cast<unsigned long long>(args_.start),
      static_cast<unsigned long long>(matches), static_cast<unsigned long long>(won),
      static_cast<unsigned long long>(moves), static_cast<unsigned long long>(frames), virt / 3600, wall, jobs_,
      runs / wall, moves / wall, failures);
  return failures ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const Args args = parse(argc, argv);
  if (int status = playSingle(args); status >= 0) return status;
  Run run(args);
  return run.summary(run.supervise());
}
