# SPDX-License-Identifier: GPL-3.0-or-later
# bash completion for rinkbook-cli: its commands, each command's options and their values, pool
# files (*.dat) where a pool is asked for.

_rinkbook_cli() {
    local cur prev words cword
    _init_completion || return

    local commands="show players print export update parse fetch import pickfile make-pool history undo move rules weekly people mail"
    if ((cword == 1)); then
        COMPREPLY=($(compgen -W "$commands --help --version" -- "$cur"))
        return
    fi

    case $prev in
        --format)
            if [[ ${words[1]} == import ]]; then
                COMPREPLY=($(compgen -W "text json" -- "$cur"))
            else
                COMPREPLY=($(compgen -W "text csv json" -- "$cur"))
            fi
            return
            ;;
        --report)
            COMPREPLY=($(compgen -W "players clients clients-only" -- "$cur"))
            return
            ;;
        --pdf)
            _filedir pdf
            return
            ;;
        --html)
            _filedir html
            return
            ;;
        --csv)
            _filedir csv
            return
            ;;
        --appdir)
            _filedir -d
            return
            ;;
        --aliases)
            _filedir txt
            return
            ;;
        --boxes | --set)
            _filedir csv
            return
            ;;
        --pickfile)
            _filedir pik
            return
            ;;
        --out)
            if [[ ${words[1]} == pickfile ]]; then
                _filedir pik
            else
                _filedir -d
            fi
            return
            ;;
        --date | --wait | --timeout | --to | --positions)
            return
            ;;
    esac

    local options
    case ${words[1]} in
        show | players) options="--format" ;;
        history) options="--runs --format --wait" ;;
        weekly) options="--dry-run --format --verbose --progress --appdir --wait --timeout" ;;
        undo) options="--yes --wait" ;;
        move) options="--wait" ;;
        rules) options="--goal --assist --win --shutout --ot-loss --wait" ;;
        people) options="--format --set" ;;
        mail) options="--dry-run --out --to --only-failed --format --wait" ;;
        print) options="--report --pdf --text --force" ;;
        export) options="--html --csv --pdf --all --picks --force" ;;
        update) options="--date --appdir --wait" ;;
        parse) options="--appdir" ;;
        fetch) options="--appdir --timeout" ;;
        pickfile) options="--boxes --fill-by-points --positions --out --league-url" ;;
        make-pool) options="--pickfile --appdir --wait" ;;
        import) options="--date --aliases --appdir --dry-run --allow-decrease --write-parsed --format --wait --league-url --timeout" ;;
        *) return ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options --help" -- "$cur"))
        return
    fi
    case ${words[1]} in
        show | players | print | export | update | history | undo | move | rules | weekly | people | mail) _filedir dat ;;
        # The source first (a CSV or JSON file, or an address), then the pool.
        import) _filedir '@(csv|json|dat)' ;;
        pickfile) _filedir '@(csv|json)' ;;
        make-pool) _filedir '@(csv|dat)' ;;
    esac
} &&
    complete -F _rinkbook_cli rinkbook-cli
