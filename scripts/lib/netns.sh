# Sourced by the test commands: runs the rest of a script inside a network
# namespace of its own that holds only loopback, so that nothing a test does
# can reach another machine (not even a name lookup of a compiled-in host).
#   netns_reexec SCRIPT [ARG...]   when not yet inside, starts SCRIPT again
#                                  inside a new namespace, replacing this
#                                  shell (so the counters and the exit status
#                                  are those of one shell); inside, returns 0.
#                                  When the namespace cannot be made, says so
#                                  on stderr and returns 1.
#   netns_run COMMAND [ARG...]     runs one command in a new namespace
#   netns_inside                   status 0 when the only network interface
#                                  is loopback
# Needs unshare (util-linux) and ip (iproute2), and root or user namespaces.
# TW_NETNS=1 marks a shell started inside by this file (it guards against a
# second re-start; whether the shell is inside is always asked of the system).

netns_inside() {
  local links
  links=$(ip -o link show 2>/dev/null | awk -F': ' '{ sub(/@.*/, "", $2); print $2 }' | tr '\n' ' ')
  [ "$links" = "lo " ] && ip -o link show lo 2>/dev/null | grep -q 'UP'
}

# unshare's arguments: a new network namespace, as root or as a mapped root.
netns_unshare_args() {
  if [ "$(id -u)" -eq 0 ]; then echo --net; else echo --net --map-root-user; fi
}

netns_available() {
  command -v unshare >/dev/null 2>&1 || { echo "netns: unshare is missing (util-linux)" >&2; return 1; }
  command -v ip >/dev/null 2>&1 || { echo "netns: ip is missing (iproute2: bash scripts/install-deps.sh)" >&2; return 1; }
  # shellcheck disable=SC2046
  unshare $(netns_unshare_args) -- ip link set lo up 2>/dev/null || {
    echo "netns: a network namespace with only loopback could not be made (unshare --net needs root or user namespaces)" >&2
    return 1
  }
}

netns_reexec() {
  if netns_inside; then return 0; fi
  if [ "${TW_NETNS:-}" = 1 ]; then
    echo "netns: started again inside a namespace, but interfaces other than loopback are there: $(ip -o link show | awk -F': ' '{print $2}' | tr '\n' ' ')" >&2
    return 1
  fi
  netns_available || return 1
  export TW_NETNS=1
  # shellcheck disable=SC2046
  exec unshare $(netns_unshare_args) -- sh -c 'ip link set lo up && exec "$@"' netns bash "$@"
}

netns_run() {
  netns_available || return 1
  # shellcheck disable=SC2046
  TW_NETNS=1 unshare $(netns_unshare_args) -- sh -c 'ip link set lo up && exec "$@"' netns "$@"
}
