# SPDX-License-Identifier: MIT
# shellcheck shell=bash
# The next version, as a maintainer makes it: a clone of the last commit with version.cmake
# bumped, the changelogs' new entries on top, the Windows readme renamed, committed a second
# later (not the next day: apt refuses an index dated in its future). What the upgrade checks
# install over this version (scripts/release builds it). Sourced after prelude.sh.

# The version after VERSION: its last number plus one.
next_version_of() {
    local version=$1
    [[ $version =~ ^([0-9]+\.[0-9]+\.)([0-9]+)$ ]] ||
        { echo "No next version for \"$version\": not MAJOR.MINOR.PATCH" >&2; exit 1; }
    echo "${BASH_REMATCH[1]}$((BASH_REMATCH[2] + 1))"
}

# Replaces, in FILE, the line that matches the regular expression LINE by TEXT; a FILE that has
# no such line stops the script, for the bump would not be made.
replace_line() {
    local file=$1 line=$2 text=$3
    grep -q -- "$line" "$file" || { echo "No line \"$line\" in $file to bump" >&2; exit 1; }
    sed -i "s|$line|$text|" "$file"
}

# In the clone, the changelog CHANGELOG with a new entry on top for VERSION, and the date of the
# entry under it written out, as CONTRIBUTING.md says a release does.
add_changelog_entry() {
    local changelog=$1 version=$2 written_date=$3 package trailer
    package=$(sed -n '1s/ (.*//p' "$changelog")
    trailer=$(grep -m 1 '^ -- ' "$changelog")
    replace_line "$changelog" '@LINKDIRETTO_RELEASE_DATE_RFC5322@' "$written_date"
    {
        echo "$package ($version) unstable; urgency=medium"
        echo
        echo "  * Version $version."
        echo
        echo "$trailer"
        echo
        cat "$changelog"
    } > "$changelog.new"
    mv "$changelog.new" "$changelog"
}

# Makes in the empty folder DIR a clone of the last commit whose version is the next one,
# committed a second after it, and prints that version.
make_next_version_clone() {
    local dir=$1 version next date next_date written_date commit_time
    git clone -q --no-local --no-hardlinks . "$dir"
    version=$(project_version)
    next=$(next_version_of "$version")
    date=$(cmake -DPRINT=release_date -P version.cmake)
    written_date=$(cmake -DPRINT=release_date_rfc5322 -P version.cmake)
    next_date=$(date -u -d "$date + 1 day" +%F)
    commit_time=$(($(git log -1 --format=%ct) + 1))
    (
        cd "$dir" || exit
        replace_line version.cmake "^set(LINKDIRETTO_VERSION $version)$" \
            "set(LINKDIRETTO_VERSION $next)"
        replace_line version.cmake "^set(LINKDIRETTO_RELEASE_DATE $date)$" \
            "set(LINKDIRETTO_RELEASE_DATE $next_date)"
        add_changelog_entry packaging/changelog.in "$next" "$written_date"
        add_changelog_entry extension/debian/changelog.in "$next" "$written_date"
        # One file of the Windows program is named otherwise in the next version, so that an
        # upgrade that left a file of this one behind would show it.
        replace_line windows/CMakeLists.txt '/LEGGIMI.txt)$' "/LEGGIMI-$next.txt)"
        GIT_AUTHOR_DATE="@$commit_time +0000" GIT_COMMITTER_DATE="@$commit_time +0000" \
            git -c user.name=linkdiretto -c user.email=linkdiretto@invalid \
            commit -q -a -m "Version $next"
    )
    echo "$next"
}
