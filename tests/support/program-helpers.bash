# Shell helpers for the tests that run the real programs as a user would (tests/qt/smoke-test,
# tests/package/package-test), sourced by them. The sourcing script sets:
#   test_name   its name, for messages
#   work        its temporary directory
#   driver      the qingtan-x11-driver to start the desktop program with
#   site        the folder the library server serves; port, its loopback port
#   QINGTAN_SERVE_HOME  the server's home (its CA and access.log)
# and reads server_pid (the running server's, or empty).
server_pid=""
# The programs reach the loopback server directly, whatever proxy the machine running the test has set.
export no_proxy="*"

fail() {
    echo "$test_name: FAIL: $*" >&2
    exit 1
}

# A free TCP port on 127.0.0.1.
free_port() {
    python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])'
}

# Publishes a library to $site with the given qingtan-publish.
publish() { # PUBLISHER LIBRARY VERSION
    "$1" --library "$2" --version "$3" --out "$site" >/dev/null
}

start_server() {
    "$(dirname "${BASH_SOURCE[0]}")/../../scripts/serve-library" "$site" "$port" >"$work/serve.log" 2>&1 &
    server_pid=$!
    for _ in $(seq 300); do
        grep -q '^Base URL' "$work/serve.log" && return 0
        kill -0 "$server_pid" 2>/dev/null || break
        sleep 0.1
    done
    cat "$work/serve.log" >&2
    fail "the library server did not start"
}

stop_server() {
    if [ -n "$server_pid" ]; then
        kill -TERM "$server_pid" 2>/dev/null || true
        wait "$server_pid" 2>/dev/null || true
        server_pid=""
    fi
}

# Starts PROGRAM under Xvfb, waits for its window, closes it; prints the driver's line. The words after PROGRAM
# come before xvfb-run, to run it as another user (runuser ... --).
show_and_close() { # PROGRAM [PREFIX...]
    local program=$1
    shift
    "$@" xvfb-run -a -s "-screen 0 1024x768x24" "$driver" "$program" "青檀工具箱" 2>"$work/program.log" ||
        { cat "$work/program.log" >&2; fail "the program did not show its window and end cleanly"; }
}

# 配置.ini of a folder in UTF-8 with LF line ends.
settings_utf8() { # FOLDER
    iconv -f GBK -t UTF-8 "$1/配置.ini" | tr -d '\r'
}

# How many library files the server has been asked for.
requests() {
    grep -c 'GET /douyin_' "$QINGTAN_SERVE_HOME/access.log" || true
}

# A small seven-line library (GBK, CR LF), other than the default one.
write_small_library() { # FILE
    printf '%s\r\n' "<不文明用语>|傻瓜|<" "<疑似欺骗>|保证|<" "<刺激消费>|秒杀|<" "<歧视用语>|穷人|<" "<通用>|第一|<" \
        "<化妆品>|祛斑|<" "<普通商品>|神器|<" | iconv -f UTF-8 -t GBK >"$1"
}
