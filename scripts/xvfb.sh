# SPDX-License-Identifier: MIT
# Sourced by the scripts that need an X display of their own.

# start_xvfb WIDTHxHEIGHT: starts Xvfb at 96 DPI on a free display number,
# exports DISPLAY and sets xvfb_pid, which the caller kills when done.
start_xvfb() {
    local display_fd display_number
    # Xvfb picks a free display number and writes it to the pipe.
    exec {display_fd}< <(Xvfb -displayfd 1 -screen 0 "$1x24" -dpi 96 -nolisten tcp 2>/dev/null & echo "pid $!")
    read -r _ xvfb_pid <&"$display_fd"
    read -r display_number <&"$display_fd"
    exec {display_fd}<&-
    export DISPLAY=":$display_number"
}
