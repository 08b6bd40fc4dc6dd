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
#include <signal.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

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
  std::string replay;
  std::string corpus;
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
      if (WIFEXITED(status) && WEXITSTATUS(status) == 0) v = Pass;
      else if (WIFEXITED(status) && WEXITSTATUS(status) == 3) v = Broken;
      else if (WIFEXITED(status) && WEXITSTATUS(status) == 4) v = Hang;
      else v = Crash;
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
  std::printf("---- shortest input that still fails (%zu of %zu actions, %d tries):\n%s%s",
              small.actions.size(), original.actions.size(), tries, describe(small).c_str(), f.c_str());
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

Args parse(int argc, char** argv) {
  Args a;
  for (int i = 1; i < argc; ++i) {
    std::string s = argv[i];
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (s == "--seeds") a.seeds = std::strtoull(next().c_str(), nullptr, 10);
    else if (s == "--seconds") a.seconds = std::atof(next().c_str());
    else if (s == "--start") a.start = std::strtoull(next().c_str(), nullptr, 10);
    else if (s == "-j" || s == "--jobs") a.jobs = std::max(1, std::atoi(next().c_str()));
    else if (s == "--max-actions") a.maxActions = std::strtoull(next().c_str(), nullptr, 10);
    else if (s == "--hang-seconds") a.hangSeconds = std::atof(next().c_str());
    else if (s == "--keep-going") a.keepGoing = true;
    else if (s == "--seed") a.hasSeed = true, a.seed = std::strtoull(next().c_str(), nullptr, 10);
    else if (s == "--replay") a.replay = next();
    else if (s == "--write-corpus") a.corpus = next();
    else {
      std::fprintf(stderr, "unknown argument %s\n", s.c_str());
      std::exit(2);
    }
  }
  if (a.seeds == 0 && a.seconds <= 0) a.seconds = 5;
  return a;
}

}  // namespace

int main(int argc, char** argv) {
  Args args = parse(argc, argv);
  if (!args.replay.empty()) {
    auto bytes = fromHex(args.replay);
    return playOne(decode(bytes.data(), bytes.size()), "replay");
  }
  if (!args.corpus.empty()) {
    for (std::uint64_t seed = 1; seed <= 50; ++seed) {
      auto bytes = encode(generate(seed, args.maxActions));
      std::string path = args.corpus + "/seed-" + std::to_string(seed);
      if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
      }
    }
    return 0;
  }
  if (args.hasSeed) return playOne(generate(args.seed, args.maxActions), ("seed " + std::to_string(args.seed)).c_str());

  const int jobs = args.jobs;
  void* mem = mmap(nullptr, sizeof(Slot) * jobs, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  Slot* slots = new (mem) Slot[jobs];
  const double t0 = nowSeconds();
  const double deadline = args.seconds > 0 ? t0 + args.seconds : 0;

  // Worker j plays seeds start + j, start + j + jobs, ...; it ends on the first failure
  // with the seed in its slot (exit 3), or dies of a crash with the seed still there.
  auto startWorker = [&](int j, std::uint64_t firstSeed) {
    std::fflush(nullptr);
    pid_t pid = fork();
    if (pid != 0) return pid;
    signal(SIGINT, SIG_IGN);
    signal(SIGTERM, SIG_DFL);
    Slot& s = slots[j];
    for (std::uint64_t seed = firstSeed;; seed += jobs) {
      if (args.seeds && seed >= args.start + args.seeds) break;
      if (deadline && nowSeconds() > deadline) break;
      s.seed = seed;
      s.heartbeat = nowSeconds();
      Outcome o = run(generate(seed, args.maxActions));
      if (o.failed) _exit(3);
      s.matches += o.matches;
      s.won += o.won;
      s.moves += o.moves;
      s.frames += o.frames;
      s.virtualSeconds = s.virtualSeconds + o.virtualSeconds;
      ++s.runs;
    }
    _exit(0);
  };

  signal(SIGINT, requestStop);
  signal(SIGTERM, requestStop);
  std::vector<pid_t> pids(jobs);
  for (int j = 0; j < jobs; ++j) pids[j] = startWorker(j, args.start + j);
  int failures = 0, live = jobs;
  while (live > 0) {
    usleep(20000);
    if (stopRequested) {
      for (int k = 0; k < jobs; ++k)
        if (pids[k] > 0) {
          int st = 0;
          kill(pids[k], SIGKILL);
          waitpid(pids[k], &st, 0);
          pids[k] = 0;
        }
      std::printf("whosecup-fuzz: stopped early\n");
      break;
    }
    for (int j = 0; j < jobs; ++j) {
      if (pids[j] <= 0) continue;
      int status = 0;
      pid_t r = waitpid(pids[j], &status, WNOHANG);
      Verdict v = Pass;
      if (r == pids[j]) {
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0) {
          pids[j] = 0;
          --live;
          continue;
        }
        v = WIFEXITED(status) && WEXITSTATUS(status) == 3 ? Broken : Crash;
      } else if (nowSeconds() - slots[j].heartbeat > args.hangSeconds) {
        kill(pids[j], SIGKILL);
        waitpid(pids[j], &status, 0);
        v = Hang;
      } else {
        continue;
      }
      const std::uint64_t seed = slots[j].seed;
      ++failures;
      Input in = generate(seed, args.maxActions);
      std::string fault;
      Verdict again = runIsolated(in, args.hangSeconds, &fault);
      if (again == Pass) {
        std::printf("\n==== seed %llu: %s once, passes on its own (not reproducible)\n",
                    static_cast<unsigned long long>(seed), verdictName(v));
      } else {
        report(in, ("seed " + std::to_string(seed)).c_str(), again, fault, args.hangSeconds);
      }
      if (args.keepGoing) {
        // The worker's count for the failing seed is not kept; go on with its next seed.
        ++slots[j].runs;
        pids[j] = startWorker(j, seed + jobs);
      } else {
        pids[j] = 0;
        --live;
        for (int k = 0; k < jobs; ++k)
          if (pids[k] > 0) {
            kill(pids[k], SIGKILL);
            waitpid(pids[k], &status, 0);
            pids[k] = 0;
            --live;
          }
      }
    }
  }

  std::uint64_t runs = 0, matches = 0, won = 0, moves = 0, frames = 0;
  double virt = 0;
  for (int j = 0; j < jobs; ++j) {
    runs += slots[j].runs;
    matches += slots[j].matches;
    won += slots[j].won;
    moves += slots[j].moves;
    frames += slots[j].frames;
    virt += slots[j].virtualSeconds;
  }
  const double wall = nowSeconds() - t0;
  std::printf(
      "whosecup-fuzz: %llu random inputs (seeds from %llu), %llu matches started, %llu won, %llu moves, "
      "%llu frames, %.1f h of virtual play in %.1f s on %d worker(s) (%.0f inputs/s, %.0f moves/s); "
      "%d failure(s)\n",
      static_cast<unsigned long long>(runs), static_cast<unsigned long long>(args.start),
      static_cast<unsigned long long>(matches), static_cast<unsigned long long>(won),
      static_cast<unsigned long long>(moves), static_cast<unsigned long long>(frames), virt / 3600, wall, jobs,
      runs / wall, moves / wall, failures);
  return failures ? 1 : 0;
}
