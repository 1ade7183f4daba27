#!/usr/bin/env bash
# Hostile inputs and outputs of the command line, each run in a child under an address-space
# cap: wall time, peak resident memory and exit status, for a baseline build and this one.
# Usage: hostile_command_line.sh BASELINE_TABULON TABULON [CAP_KB]
# A case that runs past 120 s is stopped and shown as such (status 124).
set -uo pipefail
base=$(readlink -f "$1")
new=$(readlink -f "$2")
cap=${3:-4000000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

printf '1\n2\n3\n4\n5\n6\n' >six.txt
# 20 M lines, 40 MB: the usage error used to come only after reading it all.
yes 7 | head -n 20000000 >lines.txt
printf '1\n2\n3\n4\n' >a.txt

cases=(
  "/dev/zero on stdin|det - </dev/zero >/dev/null"
  "yes 1 on stdin|yes 1 | EXE det - >/dev/null"
  "--cols 10000000, 6 lines|tr six.txt --cols 10000000 >/dev/null"
  "40 MB file of 20 M lines|tr lines.txt >/dev/null"
  "output to /dev/full|det a.txt >/dev/full"
)

measure() { # exe, command with EXE for the program in a pipe
  local exe=$1 cmd=$2
  [[ $cmd == *EXE* ]] || cmd="EXE $cmd"
  cmd=${cmd//EXE/\/usr\/bin\/time -f %e,%M -o $work/time.txt timeout 120 $exe}
  local status=0
  (ulimit -v "$cap"; env -u DISPLAY HOME="$work" bash -c "$cmd" 2>"$work/err.txt") || status=$?
  # time puts "Command exited with non-zero status N" before its figures.
  IFS=, read -r secs kb < <(tail -n 1 "$work/time.txt" 2>/dev/null) || { secs=?; kb=0; }
  printf '%8s s %8s MB  exit %3s  %s' "$secs" "$((kb / 1024))" "$status" \
    "$(grep -v '^Command' "$work/err.txt" | head -c 70 | tr '\n' ' ')"
}

printf 'address-space cap: %s KB\n' "$cap"
for entry in "${cases[@]}"; do
  name=${entry%%|*}
  cmd=${entry#*|}
  printf '%-26s before: %s\n' "$name" "$(measure "$base" "$cmd")"
  printf '%-26s after:  %s\n' "" "$(measure "$new" "$cmd")"
done

# Ctrl+C during an exact determinant of order 400 (30-digit integers): the time from the
# signal to the program's end. The signal comes once the work has started: when a child for
# its FLINT call runs (the program's, or its launcher's), or after 3 s.
python3 - >big400.txt <<'PY'
import random
random.seed(2)
for i in range(400):
    print("\t".join(str(random.randint(-10**30, 10**30)) for j in range(400)))
PY
# A 20 x 20 of 100-digit fractions: its exact inverse once froze the window for seconds and
# takes minutes on the command line.
python3 - >frac100.txt <<'PY'
import random
random.seed(1)
for i in range(20):
    print("\t".join("%d/%d" % (random.randint(10**99, 10**100), random.randint(10**99, 10**100))
                    for j in range(20)))
PY
interrupt() { # exe command matrix
  python3 - "$1" "$2" "$3" <<'PY'
import signal, subprocess, sys, time
p = subprocess.Popen([sys.argv[1], sys.argv[2], sys.argv[3], "--format", "fractions"],
                     stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                     preexec_fn=lambda: signal.signal(signal.SIGINT, signal.SIG_DFL))
start = time.time()
def computing():
    # A child of the program, or of its launcher ("tabulon-calls"), that runs the call.
    for child in subprocess.run(["pgrep", "-P", str(p.pid)], capture_output=True,
                                text=True).stdout.split():
        try:
            launcher = open("/proc/%s/comm" % child).read().strip() == "tabulon-calls"
        except OSError:
            continue
        if not launcher or subprocess.run(["pgrep", "-P", child], capture_output=True).stdout:
            return True
    return False
while time.time() - start < 3:
    if computing():
        break
    time.sleep(0.05)
time.sleep(0.3)
sent = time.time()
p.send_signal(signal.SIGINT)
try:
    p.wait(timeout=300)
    print("%8.2f s after Ctrl+C  exit %3d" % (time.time() - sent, p.returncode))
except subprocess.TimeoutExpired:
    p.kill()
    print("still running 300 s after Ctrl+C")
PY
}
printf '%-26s before: %s\n' "Ctrl+C, exact det 400" "$(interrupt "$base" det big400.txt)"
printf '%-26s after:  %s\n' "" "$(interrupt "$new" det big400.txt)"
printf '%-26s before: %s\n' "Ctrl+C, inverse 20, 100 dig." "$(interrupt "$base" inv frac100.txt)"
printf '%-26s after:  %s\n' "" "$(interrupt "$new" inv frac100.txt)"
