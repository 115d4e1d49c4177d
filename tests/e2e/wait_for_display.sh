# Sourced by the end-to-end tests: waits until the virtual X server answers, so the program
# is not started against a display that is still coming up.
for _ in $(seq 100); do
    xdpyinfo >/dev/null 2>&1 && break
    sleep 0.1
done
