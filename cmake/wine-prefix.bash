# Makes a private Wine prefix once, sourced by cmake/wine-run and cmake/wine-desktop. The caller holds the prefix's
# lock (PREFIX.lock on descriptor 9), so tests starting in parallel make it once.
#
#   make_wine_prefix PREFIX WINE SERVER
#
# Quiet and without prompts; Chinese fonts for the Windows names programs ask for (else Chinese shows as boxes),
# windows without a window manager's frame (else every window waits for one), .txt files open in Notepad, and a
# program that crashes ends instead of waiting in Wine's debugger.
export WINEDEBUG=-all
# No Mono or Gecko: nothing here needs .NET or a browser engine, and Wine would otherwise offer to download them. No
# menu entries or file associations written to the user's desktop either.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"

make_wine_prefix() { # PREFIX WINE SERVER
    local prefix=$1 wine=$2 server=$3
    [ -e "$prefix/.ready" ] && return 0
    rm -rf "$prefix"
    # wineboot returns before the registry is written; the server's end is when it is.
    WINEPREFIX=$prefix DISPLAY='' WAYLAND_DISPLAY='' "$wine" wineboot --init </dev/null >/dev/null 2>&1 8>&- 9>&-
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
    WINEPREFIX=$prefix DISPLAY='' WAYLAND_DISPLAY='' "$wine" regedit /S "Z:${settings//\//\\}" </dev/null >/dev/null 2>&1 8>&- 9>&-
    WINEPREFIX=$prefix "$server" -w
    # The title bars' buttons are glyphs of Wine's Marlett (fonts-wine), which this Wine finds only among the
    # prefix's own fonts; without it they show as the letters 0, 1 and r.
    if [ -e /usr/share/wine/fonts/marlett.ttf ]; then
        cp /usr/share/wine/fonts/marlett.ttf "$prefix/drive_c/windows/Fonts/"
    fi
    touch "$prefix/.ready"
}
