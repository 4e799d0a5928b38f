# What differs from one game community to the next. Set with -DCAVRUNE_<NAME>=...; the code reads
# each as settings::<name> from "common/settings.h".

set(settings_declarations "")
macro(cavrune_setting name default description)
  string(TOUPPER "CAVRUNE_${name}" variable)
  set(${variable} "${default}" CACHE STRING "${description}")
  string(APPEND settings_declarations
         "inline constexpr std::string_view ${name} = R\"setting(${${variable}})setting\";\n")
endmacro()

set(site https://cavrune.example)

cavrune_setting(game_server 127.0.0.1 "The game server that the manual prompt offers")
cavrune_setting(meta_server 127.0.0.1 "The host that serves the list of game servers")
cavrune_setting(alternate_meta_server localhost "Asked when the first list host does not answer")

# The game server undoes the scrambling, so it must be built with the same key.
cavrune_setting(password_scramble_key "Cavrune" "The key with which passwords are scrambled")

cavrune_setting(website_url ${site}/ "The project's web site")
cavrune_setting(download_url ${site}/downloads "Where the latest client is offered")
cavrune_setting(guide_url ${site}/guide "The guide as a web page")
cavrune_setting(guide_download_url ${site}/Cavrune-Guide.txt "The latest guide file")
cavrune_setting(ladder_url ${site}/ladder "Where character dumps can be posted")
cavrune_setting(player_stores_url ${site}/stores "The web site's page of the players' stores")
cavrune_setting(repository_url ${site}/source "The project's source repository")
cavrune_setting(monster_search_url ${site}/monsters "A site that searches the game's monsters")

configure_file(src/common/settings.h.in generated/common/settings.h @ONLY)
