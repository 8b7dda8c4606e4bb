# shellcheck shell=bash
# Sourced by scripts that need an X server of their own (the end-to-end tests
# through tests/e2e/e2e_common.sh, the start-up benchmark). Xvfb runs without
# a window manager.
#
# start_own_xvfb WIDTHxHEIGHT LOGFILE
#   starts Xvfb on the first free display from :91 to :99 and exports DISPLAY;
#   sets xvfb_pid (empty when no server could be started; the caller stops the
#   server by that pid). -noreset keeps the pointer where it was put while no
#   client is connected.
start_own_xvfb() {
  local size=$1 log=$2 n
  xvfb_pid=""
  for n in 91 92 93 94 95 96 97 98 99; do
    [[ -e /tmp/.X$n-lock || -e /tmp/.X11-unix/X$n ]] && continue
    Xvfb ":$n" -nolisten tcp -noreset -screen 0 "${size}x24" >"$log" 2>&1 &
    xvfb_pid=$!
    for _ in $(seq 50); do
      kill -0 "$xvfb_pid" 2>/dev/null || break
      # Ours once its lock file names it and it answers.
      if [[ $(tr -d ' \n' 2>/dev/null <"/tmp/.X$n-lock") == "$xvfb_pid" ]] &&
        DISPLAY=":$n" xdotool getmouselocation >/dev/null 2>&1; then
        export DISPLAY=":$n"
        return 0
      fi
      sleep 0.1
    done
    # Taken by someone else in the meantime, or not ready in 5 s: next number.
    kill "$xvfb_pid" 2>/dev/null
    wait "$xvfb_pid" 2>/dev/null
    xvfb_pid=""
  done
  return 1
}
