# How Wine runs here, and a private Wine prefix made once; sourced by cmake/wine-run and cmake/wine-desktop (and, for
# how Wine runs, by the installer test). The caller holds the prefix's lock (PREFIX.lock on descriptor 9), so tests
# starting in parallel make it once.
#
#   make_wine_prefix PREFIX WINE SERVER
#
# Quiet and without prompts; Chinese fonts for the Windows names programs ask for (else Chinese shows as boxes),
# windows without a window manager's frame (else every window waits for one), .txt files open in Notepad, and a
# program that crashes ends instead of waiting in Wine's debugger.
export WINEDEBUG=-all
# Wine runs without address randomisation. Debian's wine64 comes without Wine's preloader, which keeps the low
# addresses Wine needs free; with randomisation the loader's heap now and then reaches the page Wine shares with its
# server (0x7ffe0000), and the program ends at once with status 1 and, under WINEDEBUG=-all, no word: about one start
# in several thousand. Without it the heap starts right after the loader, far below. Children keep it.
wine_layout=(setarch "$(uname -m)" --addr-no-randomize)
# No Mono or Gecko: nothing here needs .NET or a browser engine, and Wine would otherwise offer to download them. No
# menu entries or file associations written to the user's desktop either.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

make_wine_prefix() { # PREFIX WINE SERVER
    local prefix=$1 wine=$2 server=$3
    [ -e "$prefix/.ready" ] && return 0
    rm -rf "$prefix"
    # wineboot returns before the registry is written; the server's end is when it is.
    WINEPREFIX=$prefix DISPLAY='' WAYLAND_DISPLAY='' "${wine_layout[@]}" "$wine" wineboot --init </dev/null >/dev/null 2>&1 8>&- 9>&-
    WINEPREFIX=$prefix "$server" -w
    local settings=$prefix/qingtan-settings.reg
    cat >"$settings" <<'REG'
REGEDIT4

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"SimSun"="Noto Sans CJK SC"
"Microsoft YaHei"="Noto Sans CJK SC"
"Microsoft YaHei UI"="Noto Sans CJK SC"

[HKEY_CURRENT_USER\Software\Wine\X11 Driver]
"Decorated"="N"
"Managed"="N"

[HKEY_CLASSES_ROOT\.txt]
@="txtfile"

[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\AeDebug]
"Debugger"=""
REG
    WINEPREFIX=$prefix DISPLAY='' WAYLAND_DISPLAY='' "${wine_layout[@]}" "$wine" regedit /S "Z:${settings//\//\\}" </dev/null >/dev/null 2>&1 8>&- 9>&-
    WINEPREFIX=$prefix "$server" -w
    # The title bars' buttons are glyphs of Wine's Marlett (fonts-wine), which this Wine finds only among the
    # prefix's own fonts; without it they show as the letters 0, 1 and r.
    if [ -e /usr/share/wine/fonts/marlett.ttf ]; then
        cp /usr/share/wine/fonts/marlett.ttf "$prefix/drive_c/windows/Fonts/"
    fi
    touch "$prefix/.ready"
}
