#!/usr/bin/env bash
# `make test` on a fresh Debian 12, as CI on a new machine runs it: a minimal Debian 12 system
# made with debootstrap, only `make` and `git` added, a fresh clone of this repository's
# commit, then `make test` in it as root with CI=true and no input. The system runs in its own
# mount, PID, IPC and UTS namespaces and its own network namespace, whose one way out is a
# forwarder on the host to the package registries (Debian's archive for apt, the npm registry
# for npm), so it sees no X screen, port or file of the machine it runs on.
#
#   sudo scripts/fresh-debian-check.sh [WORKDIR] [COMMIT]
#
# WORKDIR (default /var/tmp/whosecup-fresh-debian) holds the system, the log (make-test.log)
# and a summary (result.txt); the system is removed at the end unless KEEP=1. COMMIT defaults
# to HEAD. The exit status is make test's.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
work=${1:-/var/tmp/whosecup-fresh-debian}
commit=$(git -C "$here" rev-parse "${2:-HEAD}")
[ "$(id -u)" = 0 ] || { echo "fresh-debian-check: needs root (debootstrap, namespaces)" >&2; exit 2; }
bash "$here/scripts/install-deps.sh" --with-fresh-debian

# The registries as this machine reaches them: apt's archive from its sources, npm's registry.
mirror=$(sed -n 's/^URIs: *\(http[^ ]*\/debian\)$/\1/p' /etc/apt/sources.list.d/*.sources 2>/dev/null | head -1)
mirror=${mirror:-http://deb.debian.org/debian}
apt_host=$(sed -E 's|^https?://([^/:]+).*|\1|' <<<"$mirror")
npm_host=registry.npmjs.org

root=$work/root
mkdir -p "$work"
rm -rf "$root"
log=$work/make-test.log
: >"$log"
ns=wcfresh$$
host_if=${ns}h guest_if=${ns}g
host_ip=10.213.27.1 guest_ip=10.213.27.2
forwarder=""
cleanup() {
  [ -n "$forwarder" ] && kill "$forwarder" 2>/dev/null
  ip netns del "$ns" 2>/dev/null || true
  ip link del "$host_if" 2>/dev/null || true
  if [ "${KEEP:-0}" != 1 ]; then rm -rf "$root"; fi
}
trap cleanup EXIT

echo "== debootstrap: a minimal Debian 12 (bookworm) from $mirror"
debootstrap --variant=minbase bookworm "$root" "$mirror" >"$work/debootstrap.log" 2>&1 ||
  { tail -20 "$work/debootstrap.log"; exit 1; }
# The same archive suites and archive settings as this machine, and the registries' names at
# the forwarder's address.
if compgen -G "/etc/apt/sources.list.d/*.sources" >/dev/null; then
  rm -f "$root/etc/apt/sources.list"
  cp /etc/apt/sources.list.d/*.sources "$root/etc/apt/sources.list.d/"
fi
[ -s /etc/apt/sources.list ] && cp /etc/apt/sources.list "$root/etc/apt/sources.list"
for conf in /etc/apt/apt.conf.d/99*; do [ -f "$conf" ] && cp "$conf" "$root/etc/apt/apt.conf.d/"; done
printf '127.0.0.1 localhost\n%s %s %s\n' "$host_ip" "$apt_host" "$npm_host" >"$root/etc/hosts"
# This machine's own way to the registries, which a new machine of its kind brings along: the
# certificate authorities it adds to the system's (the registry may answer through a proxy of
# the machine's) and npm's settings for them. The system's own set comes with ca-certificates,
# which npm pulls in.
if compgen -G "/usr/local/share/ca-certificates/*.crt" >/dev/null; then
  mkdir -p "$root/usr/local/share/ca-certificates"
  cp /usr/local/share/ca-certificates/*.crt "$root/usr/local/share/ca-certificates/"
fi
for f in /etc/npmrc /usr/etc/npmrc; do
  [ -f "$f" ] && mkdir -p "$root$(dirname "$f")" && cp "$f" "$root$f"
done
passed=()
for v in NODE_EXTRA_CA_CERTS SSL_CERT_FILE SSL_CERT_DIR; do [ -n "${!v:-}" ] && passed+=("$v=${!v}"); done
: >"$root/etc/resolv.conf"
git -C "$here" bundle create "$root/root/whosecup.bundle" "$commit" 2>/dev/null ||
  git -C "$here" bundle create "$root/root/whosecup.bundle" HEAD

echo "== a network namespace whose one way out is the forwarder at $host_ip (80: $apt_host, 443: $npm_host)"
ip netns add "$ns"
ip link add "$host_if" type veth peer name "$guest_if"
ip link set "$guest_if" netns "$ns"
ip addr add "$host_ip/30" dev "$host_if"
ip link set "$host_if" up
ip netns exec "$ns" ip addr add "$guest_ip/30" dev "$guest_if"
ip netns exec "$ns" ip link set "$guest_if" up
ip netns exec "$ns" ip link set lo up
python3 - "$host_ip" "$apt_host" "$npm_host" >"$work/forwarder.log" 2>&1 <<'EOF' &
# Passes each connection to the registry its port stands for, byte for byte (TLS stays whole).
import asyncio, sys
bind, apt, npm = sys.argv[1:]
async def pipe(src, dst):
    try:
        while data := await src.read(1 << 16):
            dst.write(data)
            await dst.drain()
    except OSError:
        pass
    finally:
        dst.close()
def handler(host, port):
    async def handle(reader, writer):
        try:
            up_reader, up_writer = await asyncio.open_connection(host, port)
        except OSError as e:
            print(f"cannot reach {host}:{port}: {e}", flush=True)
            writer.close()
            return
        await asyncio.gather(pipe(reader, up_writer), pipe(up_reader, writer))
    return handle
async def main():
    for port, host in ((80, apt), (443, npm)):
        await asyncio.start_server(handler(host, port), bind, port)
    print("forwarding", flush=True)
    await asyncio.Event().wait()
asyncio.run(main())
EOF
forwarder=$!
for _ in $(seq 50); do grep -q forwarding "$work/forwarder.log" && break; sleep 0.1; done
grep -q forwarding "$work/forwarder.log" || { cat "$work/forwarder.log"; exit 1; }

# What runs inside: what a person following the README does on a new machine.
cat >"$root/root/fresh-check.sh" <<'EOF'
set -e
echo "system: Debian $(cat /etc/debian_version), $(dpkg-query -W -f='${binary:Package}\n' | wc -l) packages"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends make git >/dev/null
echo "added: make $(dpkg-query -W -f='${Version}' make), git $(dpkg-query -W -f='${Version}' git)"
git clone -q /root/whosecup.bundle /root/whosecup
cd /root/whosecup
git -c advice.detachedHead=false checkout -q --detach "$COMMIT"
echo "commit: $(git log -1 --format='%h %s')"
make test </dev/null
echo "node: $(node --version), npm $(npm --version), playwright-core $(node -p 'require("./node_modules/playwright-core/package.json").version')"
EOF

echo "== in the fresh system: apt-get install make git, git clone, make test (log: $log)"
start=$(date +%s)
set +e
ip netns exec "$ns" unshare --mount --pid --ipc --uts --fork --mount-proc="$root/proc" \
  env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root CI=true TERM=dumb LANG=C.UTF-8 "${passed[@]}" \
  ROOT="$root" COMMIT="$commit" \
  bash -c '
    set -e
    mount -t sysfs sysfs "$ROOT/sys"
    mount --rbind /dev "$ROOT/dev"
    mount -t tmpfs -o mode=1777 tmpfs "$ROOT/dev/shm"
    mount -t tmpfs -o mode=1777 tmpfs "$ROOT/tmp"
    hostname fresh-debian
    exec chroot "$ROOT" /bin/bash /root/fresh-check.sh
  ' >>"$log" 2>&1
status=$?
set -e
took=$(( $(date +%s) - start ))
{
  echo "fresh Debian 12 check of $commit: make test exited $status after ${took} s"
  grep -E '^(system|added|commit|node):' "$log" || true
  grep -E 'tests passed|tests failed out of|^Total Test time' "$log" | tail -2 || true
} | tee "$work/result.txt"
exit $status
