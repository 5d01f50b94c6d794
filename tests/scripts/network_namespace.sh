#!/usr/bin/env bash
# The tests' network namespace (scripts/lib/netns.sh): inside it the only
# interface is loopback, a server on 127.0.0.1 answers, and a deliberate
# connection to an address of another machine fails at once, as does a name
# lookup; a script started again by netns_reexec runs inside, keeps its exit
# status, and says so when it cannot be. The connections are only tried from
# inside a namespace of this script's own, so the check itself never leaves
# the machine. Needs unshare, ip and python3. Run by scripts/test.sh, which
# itself runs inside such a namespace.
set -uo pipefail
cd "$(dirname "$0")/../.."
. scripts/lib/netns.sh
scratch=$(mktemp -d) || exit 1
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Run by scripts/test.sh: already inside.
if [ "${TW_NETNS:-}" = 1 ]; then netns_inside || fail "scripts/test.sh ran this outside a namespace with only loopback"; fi

cat >"$scratch/reach.py" <<'PY'
# Prints one word per try: "ok" or the error's name.
import errno, socket, sys, threading
def connect(host, port):
    s = socket.socket(socket.AF_INET6 if ':' in host else socket.AF_INET)
    s.settimeout(3)
    try:
        s.connect((host, port)); return "ok"
    except OSError as e:
        return errno.errorcode.get(e.errno, "timeout" if isinstance(e, socket.timeout) else str(e))
    finally:
        s.close()
server = socket.socket(); server.bind(("127.0.0.1", 0)); server.listen(1)
threading.Thread(target=lambda: server.accept(), daemon=True).start()
print("loopback", connect("127.0.0.1", server.getsockname()[1]))
# Documentation addresses (RFC 5737, RFC 3849) and a public resolver's.
for host in ("192.0.2.1", "198.51.100.7", "8.8.8.8", "2001:db8::1"):
    print(host, connect(host, 80))
try:
    socket.getaddrinfo("www.varnhold.example", 443); print("lookup ok")
except OSError as e:
    print("lookup failed")
PY
out=$(netns_run python3 "$scratch/reach.py" 2>&1)
echo "$out"
grep -qx 'loopback ok' <<<"$out" || fail "a loopback server did not answer inside the namespace"
for host in 192.0.2.1 198.51.100.7 8.8.8.8 2001:db8::1; do
  grep -qE "^$host (ENETUNREACH|EHOSTUNREACH|EADDRNOTAVAIL)$" <<<"$out" || fail "a connection to $host did not fail as unreachable"
done
grep -qx 'lookup failed' <<<"$out" || fail "a name lookup succeeded inside the namespace"

# Interfaces as seen inside: loopback alone, up.
netns_run bash -c '. scripts/lib/netns.sh; netns_inside' || fail "netns_inside denies the namespace it is in"

# netns_reexec: the script runs again inside, once, with its arguments, and
# its exit status is the caller's.
cat >"$scratch/again.sh" <<EOS
. "$PWD/scripts/lib/netns.sh"
netns_reexec "\$0" "\$@" || exit 99
netns_inside || exit 98
echo "inside with \$*"
exit 7
EOS
out=$(env -u TW_NETNS bash "$scratch/again.sh" a 'b c'); rc=$?
[ "$rc" -eq 7 ] || fail "a re-started script ended with $rc, not its own 7"
[ "$out" = "inside with a b c" ] || fail "a re-started script printed: $out"

# Without ip the namespace cannot be made: said, and status 1.
mkdir "$scratch/bin"
for tool in bash sh unshare id awk tr grep; do ln -s "$(command -v "$tool")" "$scratch/bin/$tool"; done
msg=$(env -u TW_NETNS PATH="$scratch/bin" bash "$scratch/again.sh" 2>&1); rc=$?
[ "$rc" -eq 99 ] || fail "without ip the re-start ended with $rc, not the caller's failure"
grep -q 'ip is missing' <<<"$msg" || fail "without ip nothing said why: $msg"

[ "$failures" -eq 0 ] && echo "network namespace: all checks passed"
[ "$failures" -eq 0 ]
