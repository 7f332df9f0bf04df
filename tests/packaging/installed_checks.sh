# Checks of an installed Velkor under PREFIX (sourced by the install and
# package tests, which define fail and work).
# check_installed PREFIX VERSION
check_installed() {
    local prefix=$1 version=$2
    local bin=$prefix/bin share=$prefix/share
    for file in bin/velkor bin/velkor-cli share/velkor/Velkor.hlp share/velkor/velkor.svg \
                share/velkor/programs/example01.tgj share/velkor/programs/factory.tgj \
                share/icons/hicolor/scalable/apps/velkor.svg share/icons/hicolor/48x48/apps/velkor.png \
                share/mime/packages/velkor.xml; do
        [ -e "$prefix/$file" ] || fail "not installed: $file"
    done
    # velkor-cli links no Qt library; its image module, which does, is
    # installed in a folder of Velkor's own under the library folder.
    find "$prefix" -path "*/velkor/velkor-cli-image.so" -type f | grep -q . || fail "not installed: the image module"
    readelf -d "$bin/velkor-cli" | grep -q "NEEDED.*libQt" && fail "installed velkor-cli needs a Qt library"
    ls "$share"/applications/*.desktop >/dev/null 2>&1 || fail "no desktop entry installed"
    ls "$share"/metainfo/*.metainfo.xml >/dev/null 2>&1 || fail "no metainfo installed"
    for page in velkor velkor-cli; do
        zcat "$share/man/man1/$page.1.gz" 2>/dev/null | grep -q '^\.SH EXIT STATUS' \
            || fail "no manual page $page.1 installed"
    done
    desktop-file-validate "$share"/applications/*.desktop || fail "installed desktop entry"

    # Run from somewhere else, with a home of its own.
    mkdir -p "$work/elsewhere" "$work/home"
    cd "$work/elsewhere" || return
    export HOME=$work/home
    unset XDG_CONFIG_HOME

    local out
    out=$("$bin/velkor-cli" run example01.tgj 2>&1) || fail "installed velkor-cli run example01.tgj: $out"
    [[ $out == turtx=* ]] || fail "installed velkor-cli run: $out"
    out=$("$bin/velkor-cli" run "$share/velkor/programs/example02.tgj" --image "$work/example02.png" 2>&1) \
        || fail "installed velkor-cli run with an image: $out"
    [ "$(head -c 4 "$work/example02.png" | tail -c 3)" = PNG ] || fail "no PNG image written"
    local programs_line programs
    programs_line=$("$bin/velkor-cli" --help | grep "^The built-in programs: ")
    programs=${programs_line#The built-in programs: }
    [ -d "$programs" ] && [ "$(realpath "$programs")" = "$(realpath "$share/velkor/programs")" ] \
        || fail "installed velkor-cli does not find its built-in programs: $programs_line"
    out=$("$bin/velkor-cli" --version) && [ "$out" = "velkor-cli $version" ] || fail "velkor-cli --version: $out"

    # Paths are printed as the file manager shows them, without "bin/..".
    "$bin/velkor-cli" --help | grep "/\.\./" && fail "velkor-cli --help prints a path with /../"
    DISPLAY= WAYLAND_DISPLAY= "$bin/velkor" --help | grep "/\.\./" && fail "velkor --help prints a path with /../"

    local help_line helpfile
    help_line=$(DISPLAY= WAYLAND_DISPLAY= "$bin/velkor" --help | grep "^The help file: ")
    helpfile=${help_line#The help file: }
    [ -f "$helpfile" ] && [ "$(realpath "$helpfile")" = "$(realpath "$share/velkor/Velkor.hlp")" ] \
        || fail "installed velkor does not find its help file: $help_line"

    # The window starts on an installed built-in program and keeps running
    # until it is stopped.
    QT_QPA_PLATFORM=offscreen timeout 3 "$bin/velkor" "$share/velkor/programs/example01.tgj" \
        >"$work/window.out" 2>&1
    local status=$?
    [ "$status" -eq 124 ] || fail "installed window ended with status $status: $(cat "$work/window.out")"
    cd - >/dev/null || return
}
