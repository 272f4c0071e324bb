# SPDX-License-Identifier: GPL-3.0-or-later
# The page cut of `rinkbook-cli parse` written in awk, as the peer that the benchmark report times
# beside it on the same page:
#
#     mawk -v picks=DIR/pickfile.pik -v parsed=OUT/parsed.txt -v parspik=OUT/parspik.txt \
#          -f bench/parse_page.awk DIR/CBSstats.txt
#
# Same rules: a player line has at least 20 characters and ", " starting at position 1 to 17; the
# columns are cut by position, the texts upper-cased with a double quote stored as an apostrophe,
# the numbers read with their blanks ignored; a line goes to parspik.txt as well when the first 10
# characters of its name equal those of one of the first 98 pick names. Two differences that the
# report's pages never meet: awk also reads a last line that no line feed ends, and its toupper
# knows only the letters a-z.
BEGIN {
    n = 0
    while (n < 98 && (getline line < picks) > 0) {
        # One quoted text field a line.
        if (match(line, /"[^"]*"/)) {
            name = substr(line, RSTART + 1, RLENGTH - 2)
            if (length(name) >= 10) key[substr(name, 1, 10)] = 1
            n++
        }
    }
    close(picks)
    records = 0
    matched = 0
}

function number(field) {
    gsub(/[ \t]/, "", field)
    return field + 0
}

length($0) >= 20 && index(substr($0, 1, 18), ", ") > 0 {
    name = toupper(substr($0, 1, 27))
    team = toupper(substr($0, 28, 3))
    position = toupper(substr($0, 32, 2))
    gsub(/"/, "'", name)
    gsub(/"/, "'", team)
    gsub(/"/, "'", position)
    record = sprintf("\"%s\",\"%s\",\"%s\",%d,%d,%d,%d\r\n", name, team, position,
                     number(substr($0, 35, 3)), number(substr($0, 50, 3)),
                     number(substr($0, 54, 3)), number(substr($0, 59, 3)))
    if (substr(name, 1, 10) in key) {
        printf "%s", record > parspik
        matched++
    }
    printf "%s", record > parsed
    records++
}

END {
    printf "" > parspik
    printf "" > parsed
    print "Lines read: " NR
    print "parsed.txt: " records " records"
    print "parspik.txt: " matched " records"
}
