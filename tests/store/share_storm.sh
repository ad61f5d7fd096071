#!/usr/bin/env bash
# Two reception desks on one data folder shared from a file server, as two PCs mount it: an SSH
# server on 127.0.0.1 with throwaway keys and a configuration of its own serves a folder, sshfs
# mounts it twice, and one desk process per mount books, cancels and registers guests while
# SIGKILLs hit them at random moments. Then a fresh process checks the three data files. Every
# process started here is stopped and both mounts are unmounted, also on failure.
#
#   share_storm.sh <share_desk binary> [seconds]
# Exit 0: no fault; 1: faults or a broken run; 77: this machine cannot mount FUSE file systems.
set -uo pipefail

desk_binary=$1
seconds=${2:-25}

skip() {
  echo "SKIPPED: $*"
  exit 77
}
[ -c /dev/fuse ] || skip "/dev/fuse is missing: no FUSE file systems here"
command -v sshfs >/dev/null || { echo "sshfs is not installed (scripts/deps.sh installs it)"; exit 1; }
sshd_binary=$(command -v sshd || echo /usr/sbin/sshd)
[ -x "$sshd_binary" ] || { echo "sshd is not installed (scripts/deps.sh installs it)"; exit 1; }

work=$(mktemp -d /tmp/share-storm.XXXXXX)
sshd_pid=""
desk_pids=("" "")
cleanup() {
  for pid in "${desk_pids[@]}"; do
    [ -n "$pid" ] && kill -KILL "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
  done
  for mount in "$work/desk1" "$work/desk2"; do
    mountpoint -q "$mount" 2>/dev/null && { fusermount3 -u "$mount" 2>/dev/null || umount -l "$mount"; }
  done
  if [ -n "$sshd_pid" ]; then
    kill "$sshd_pid" 2>/dev/null
    wait "$sshd_pid" 2>/dev/null
  fi
  rm -rf "$work"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

mkdir -p "$work/share" "$work/desk1" "$work/desk2" "$work/keys"
ssh-keygen -q -t ed25519 -N '' -f "$work/keys/host" || exit 1
ssh-keygen -q -t ed25519 -N '' -f "$work/keys/user" || exit 1
port=$((20000 + RANDOM % 20000))
# Root may log in by key through this server alone; the machine's own sshd is not touched.
cat >"$work/keys/sshd_config" <<CONFIG
ListenAddress 127.0.0.1
Port $port
HostKey $work/keys/host
PidFile none
AuthorizedKeysFile $work/keys/user.pub
PermitRootLogin prohibit-password
PubkeyAuthentication yes
PasswordAuthentication no
KbdInteractiveAuthentication no
UsePAM no
StrictModes no
Subsystem sftp internal-sftp
CONFIG
mkdir -p /run/sshd 2>/dev/null
"$sshd_binary" -D -e -f "$work/keys/sshd_config" 2>"$work/sshd.log" &
sshd_pid=$!
for _ in $(seq 50); do
  grep -q "Server listening" "$work/sshd.log" && break
  kill -0 "$sshd_pid" 2>/dev/null || { cat "$work/sshd.log"; echo "sshd did not start"; exit 1; }
  sleep 0.1
done

user=$(id -un)
for desk in 1 2; do
  if ! sshfs -p "$port" -o "IdentityFile=$work/keys/user,StrictHostKeyChecking=no,UserKnownHostsFile=/dev/null" \
    -o BatchMode=yes,LogLevel=ERROR "$user@127.0.0.1:$work/share" "$work/desk$desk" 2>"$work/sshfs$desk.log"; then
    cat "$work/sshfs$desk.log"
    grep -qiE "fuse|permission denied|operation not permitted" "$work/sshfs$desk.log" &&
      skip "FUSE mount refused here"
    echo "sshfs could not mount the share"
    exit 1
  fi
done

export LODGERA_SHORT_DATE=d.M.yyyy LODGERA_LONG_TIME=H:mm:ss
start_desk() {
  "$desk_binary" desk "$work/desk$1/" "$1" "$work/acks$1" 2>>"$work/refused$1" &
  desk_pids[$(($1 - 1))]=$!
}
start_desk 1
start_desk 2
kills=0
end=$((SECONDS + seconds))
while [ $SECONDS -lt $end ]; do
  sleep "0.$((RANDOM % 9 + 1))$((RANDOM % 10))"
  desk=$((RANDOM % 2 + 1))
  pid=${desk_pids[$((desk - 1))]}
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  kills=$((kills + 1))
  start_desk "$desk"
done
for desk in 1 2; do
  kill -KILL "${desk_pids[$((desk - 1))]}" 2>/dev/null
  wait "${desk_pids[$((desk - 1))]}" 2>/dev/null
  desk_pids[$((desk - 1))]=""
done

refused=$(cat "$work/refused1" "$work/refused2" 2>/dev/null | grep -c "^refused:")
echo "storm of $seconds s: $kills kills, $refused refused actions"
cat "$work/refused1" "$work/refused2" 2>/dev/null | grep "^refused:" | sed 's/^refused: //' | sort | uniq -c |
  sort -rn | head -5
# The fresh look through the server's own folder.
"$desk_binary" check "$work/share/" "$work/acks1" "$work/acks2"
