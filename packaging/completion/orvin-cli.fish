# fish completion for orvin-cli

set -l commands protect restore memolog get set find split rebuild watch
set -l levels Low Med High High+ Uigh Vigh
set -l settings DefaultExt DefaultLevel DefName PrsrvName PrsrvChars PrsrvSep UnlockWord memolog \
    StartupFolder DisguiseMethod DisguiseTimer HistoryClean RememberPaths AutoShow ConfirmDelete \
    MonitorWatch

complete -c orvin-cli -f
complete -c orvin-cli -n "not __fish_seen_subcommand_from $commands" -l home -x -a '(__fish_complete_directories)' -d 'Program folder to work in'
complete -c orvin-cli -n "not __fish_seen_subcommand_from $commands" -s h -l help -d 'Print the usage'
complete -c orvin-cli -n "not __fish_seen_subcommand_from $commands" -l version -d 'Print the version'

complete -c orvin-cli -n "not __fish_seen_subcommand_from $commands" -a protect -d 'Protect files into Data'
complete -c orvin-cli -n "not __fish_seen_subcommand_from $commands" -a restore -d 'Restore protected files into UData'
complete -c orvin-cli -n "not __fish_seen_subcommand_from $commands" -a memolog -d 'Protect or open the memo-log'
complete -c orvin-cli -n "not __fish_seen_subcommand_from $commands" -a get -d 'Print a setting'
complete -c orvin-cli -n "not __fish_seen_subcommand_from $commands" -a set -d 'Store a setting'
complete -c orvin-cli -n "not __fish_seen_subcommand_from $commands" -a find -d 'Find files by name'
complete -c orvin-cli -n "not __fish_seen_subcommand_from $commands" -a split -d 'Cut a file into two pieces'
complete -c orvin-cli -n "not __fish_seen_subcommand_from $commands" -a rebuild -d 'Rebuild a file from its pieces'
complete -c orvin-cli -n "not __fish_seen_subcommand_from $commands" -a watch -d 'Protect every file that arrives in a folder'

# Files for the commands that take them.
complete -c orvin-cli -n "__fish_seen_subcommand_from protect restore split rebuild" -F
complete -c orvin-cli -n "__fish_seen_subcommand_from watch" -a '(__fish_complete_directories)'

complete -c orvin-cli -n "__fish_seen_subcommand_from protect" -l strong -d 'Strong protection'
complete -c orvin-cli -n "__fish_seen_subcommand_from protect restore watch" -l level -x -a "$levels" -d 'Security level'
complete -c orvin-cli -n "__fish_seen_subcommand_from protect restore" -l isf -d 'Internet Share Format'
complete -c orvin-cli -n "__fish_seen_subcommand_from protect restore watch" -l key-file -r -F -d 'Take the key from a file'
complete -c orvin-cli -n "__fish_seen_subcommand_from protect restore" -l key-length -x -d 'Characters of the key file to use'
complete -c orvin-cli -n "__fish_seen_subcommand_from protect restore memolog watch" -l password-stdin -d 'Read the password from standard input'
complete -c orvin-cli -n "__fish_seen_subcommand_from restore split rebuild" -l out -r -F -d 'Output path or name'
complete -c orvin-cli -n "__fish_seen_subcommand_from memolog; and not __fish_seen_subcommand_from protect unprotect" -a 'protect unprotect'
complete -c orvin-cli -n "__fish_seen_subcommand_from get set" -a "$settings"
complete -c orvin-cli -n "__fish_seen_subcommand_from find" -l exact -d "Name part and extension equal the keyword's"
complete -c orvin-cli -n "__fish_seen_subcommand_from find" -l match-ext -d "Extension equals the keyword's"
complete -c orvin-cli -n "__fish_seen_subcommand_from find" -l root -x -a '(__fish_complete_directories)' -d 'Search below this folder'
complete -c orvin-cli -n "__fish_seen_subcommand_from find" -l all -d 'Search every volume'
complete -c orvin-cli -n "__fish_seen_subcommand_from find" -l null -s 0 -d 'End each path with a NUL'
complete -c orvin-cli -n "__fish_seen_subcommand_from watch" -l once -d 'Protect what the folder holds and exit'
