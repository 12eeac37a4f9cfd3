# bash completion for orvin-cli                            -*- shell-script -*-

_orvin_cli()
{
    local cur prev words cword
    _init_completion || return

    local commands="protect restore memolog get set find split rebuild watch"
    local levels="Low Med High High+ Uigh Vigh"
    local settings="DefaultExt DefaultLevel DefName PrsrvName PrsrvChars PrsrvSep UnlockWord
        memolog StartupFolder DisguiseMethod DisguiseTimer HistoryClean RememberPaths AutoShow
        ConfirmDelete MonitorWatch"

    # The command is the first word that is neither an option nor the value of --home.
    local i command="" command_at=0
    for ((i = 1; i < cword; i++)); do
        if [[ ${words[i]} == --home ]]; then
            ((i++))
        elif [[ ${words[i]} != -* ]]; then
            command=${words[i]}
            command_at=$i
            break
        fi
    done

    # After "--" every word is a file.
    if [[ -n $command ]]; then
        for ((i = command_at + 1; i < cword; i++)); do
            if [[ ${words[i]} == -- ]]; then
                _filedir
                return
            fi
        done
    fi

    case $prev in
        --home | --root)
            _filedir -d
            return
            ;;
        --level)
            COMPREPLY=($(compgen -W "$levels" -- "$cur"))
            return
            ;;
        --key-file | --out)
            _filedir
            return
            ;;
        --key-length)
            return
            ;;
    esac

    if [[ -z $command ]]; then
        if [[ $cur == -* ]]; then
            COMPREPLY=($(compgen -W "--home --help --version" -- "$cur"))
        else
            COMPREPLY=($(compgen -W "$commands" -- "$cur"))
        fi
        return
    fi

    local options=""
    case $command in
        protect) options="--strong --level --isf --key-file --key-length --password-stdin" ;;
        restore) options="--level --isf --key-file --key-length --password-stdin --out" ;;
        memolog) options="--password-stdin" ;;
        find) options="--exact --match-ext --root --all --null -0" ;;
        split | rebuild) options="--out" ;;
        watch) options="--once --level --key-file --password-stdin" ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options" -- "$cur"))
        return
    fi

    case $command in
        protect | restore | split)
            _filedir
            ;;
        rebuild)
            _filedir src
            ;;
        watch)
            _filedir -d
            ;;
        memolog)
            ((cword == command_at + 1)) && COMPREPLY=($(compgen -W "protect unprotect" -- "$cur"))
            ;;
        get | set)
            ((cword == command_at + 1)) && COMPREPLY=($(compgen -W "$settings" -- "$cur"))
            ;;
    esac
} &&
    complete -F _orvin_cli orvin-cli

# ex: filetype=sh
