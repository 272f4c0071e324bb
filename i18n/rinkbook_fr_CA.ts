<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_CA">
<context>
    <name>Cli</name>
    <message>
        <source>Scoring of %1: %2%3</source>
        <translation>Pointage de %1 : %2%3</translation>
    </message>
    <message>
        <source> (goals + assists, no rules)</source>
        <translation> (buts + passes, sans règles)</translation>
    </message>
    <message>
        <source>Scoring of %1 is now: %2; every pick was scored again.</source>
        <translation>Le pointage de %1 est maintenant : %2; chaque choix a été recompté.</translation>
    </message>
    <message>
        <source>Scoring of %1 was already: %2; nothing changed.</source>
        <translation>Le pointage de %1 était déjà : %2; rien n&apos;a changé.</translation>
    </message>
    <message>
        <source>unknown command &apos;%1&apos;</source>
        <translation>commande inconnue « %1 »</translation>
    </message>
    <message>
        <source> (see rinkbook-cli %1 --help)</source>
        <translation> (voir rinkbook-cli %1 --help)</translation>
    </message>
    <message>
        <source> (see rinkbook-cli --help)</source>
        <translation> (voir rinkbook-cli --help)</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 demande une valeur</translation>
    </message>
    <message>
        <source> Give --force to replace it.</source>
        <translation> Donnez --force pour le remplacer.</translation>
    </message>
    <message>
        <source>--wait needs a number of seconds from 0 to 3600</source>
        <translation>--wait demande un nombre de secondes de 0 à 3600</translation>
    </message>
    <message>
        <source>--timeout needs a number of seconds above 0 (at most 86400)</source>
        <translation>--timeout demande un nombre de secondes supérieur à 0 (86400 au plus)</translation>
    </message>
    <message>
        <source>--format must be text, csv or json</source>
        <translation>--format doit être text, csv ou json</translation>
    </message>
    <message>
        <source>%1 takes one pool file (POOL.dat)</source>
        <translation>%1 prend un seul fichier de pool (POOL.dat)</translation>
    </message>
    <message>
        <source>The file does not exist.</source>
        <translation>Le fichier n&apos;existe pas.</translation>
    </message>
    <message>
        <source>export --all needs a folder</source>
        <translation>export --all demande un dossier</translation>
    </message>
    <message>
        <source>export needs exactly one of --html FILE, --csv FILE, --pdf FILE, --all DIR</source>
        <translation>export demande une seule des options --html FILE, --csv FILE, --pdf FILE, --all DIR</translation>
    </message>
    <message>
        <source>export needs a file name after its format</source>
        <translation>export demande un nom de fichier après son format</translation>
    </message>
    <message>
        <source>export does not know %1</source>
        <translation>export ne connaît pas %1</translation>
    </message>
    <message>
        <source>export takes one pool file (POOL.dat)</source>
        <translation>export prend un seul fichier de pool (POOL.dat)</translation>
    </message>
    <message>
        <source>fetch takes at most one address</source>
        <translation>fetch prend au plus une adresse</translation>
    </message>
    <message>
        <source>This rinkbook-cli was built without network support.</source>
        <translation>Ce rinkbook-cli a été compilé sans le réseau.</translation>
    </message>
    <message>
        <source>CBSstats.txt, parsed.txt and parspik.txt are unchanged.</source>
        <translation>CBSstats.txt, parsed.txt et parspik.txt sont inchangés.</translation>
    </message>
    <message>
        <source>Downloaded %1 into CBSstats.txt</source>
        <translation>%1 téléchargé dans CBSstats.txt</translation>
    </message>
    <message>
        <source>Downloaded %1; not stored</source>
        <translation>%1 téléchargé; non enregistré</translation>
    </message>
    <message>
        <source>Season history: %1</source>
        <translation>Historique de la saison : %1</translation>
    </message>
    <message>
        <source>Entries: %1</source>
        <translation>Entrées : %1</translation>
    </message>
    <message>
        <source>, pool date %1, recorded %2</source>
        <translation>, date du pool %1, enregistrée le %2</translation>
    </message>
    <message>
        <source> (takes back entry %1)</source>
        <translation> (annule l&apos;entrée %1)</translation>
    </message>
    <message>
        <source>  goals %1, assists %2, points %3, week points %4</source>
        <translation>  buts %1, passes %2, points %3, pointage de la semaine %4</translation>
    </message>
    <message>
        <source>Weekly runs: %1</source>
        <translation>Exécutions de la tâche hebdomadaire : %1</translation>
    </message>
    <message>
        <source>entry %1 of the season history, %2 points</source>
        <translation>entrée %1 de l&apos;historique de la saison, %2 points</translation>
    </message>
    <message>
        <source>The history is listed as recorded so far.</source>
        <translation>L&apos;historique est affiché tel qu&apos;il a été enregistré jusqu&apos;ici.</translation>
    </message>
    <message>
        <source>%1 has no season history yet.</source>
        <translation>%1 n&apos;a pas encore d&apos;historique de la saison.</translation>
    </message>
    <message>
        <source>import&apos;s --format is text or json</source>
        <translation>le --format d&apos;import est text ou json</translation>
    </message>
    <message>
        <source>import has no option %1</source>
        <translation>import n&apos;a pas d&apos;option %1</translation>
    </message>
    <message>
        <source>import takes a source and one pool file (POOL.dat)</source>
        <translation>import prend une source et un seul fichier de pool (POOL.dat)</translation>
    </message>
    <message>
        <source>--appdir cannot be empty</source>
        <translation>--appdir ne peut pas être vide</translation>
    </message>
    <message>
        <source>Source %1: %2 rows read, %3 refused</source>
        <translation>Source %1 : %2 lignes lues, %3 refusées</translation>
    </message>
    <message>
        <source>refused %1 %2: %3</source>
        <translation>refus, %1 %2 : %3</translation>
    </message>
    <message>
        <source>Matched %1, not found %2, ambiguous %3, decreasing %4</source>
        <translation>Associés %1, introuvables %2, ambigus %3, en baisse %4</translation>
    </message>
    <message>
        <source>, team %1</source>
        <translation>, équipe %1</translation>
    </message>
    <message>
        <source>  DECREASE</source>
        <translation>  BAISSE</translation>
    </message>
    <message>
        <source>: not found</source>
        <translation> : introuvable</translation>
    </message>
    <message>
        <source>: ambiguous between</source>
        <translation> : ambigu entre</translation>
    </message>
    <message>
        <source>--date cannot hold a line break, a tab or another control character</source>
        <translation>--date ne peut contenir ni saut de ligne, ni tabulation, ni autre caractère de contrôle</translation>
    </message>
    <message>
        <source>--date cannot hold a double quote or a character outside Latin-1</source>
        <translation>--date ne peut contenir ni guillemet droit double, ni caractère hors du Latin-1</translation>
    </message>
    <message>
        <source>--date cannot be empty</source>
        <translation>--date ne peut pas être vide</translation>
    </message>
    <message>
        <source>its ids and aliases are left out; an import that is applied keeps it aside and starts a new one.</source>
        <translation>ses identifiants et ses alias sont laissés de côté; une importation appliquée le met de côté et en commence un nouveau.</translation>
    </message>
    <message>
        <source>%1 player would lose %2:</source>
        <translation>%1 joueur perdrait des %2 :</translation>
    </message>
    <message>
        <source>%1 players would lose %2:</source>
        <translation>%1 joueurs perdraient des %2 :</translation>
    </message>
    <message>
        <source> nothing was written (--allow-decrease applies it anyway).</source>
        <translation> rien n&apos;a été écrit (--allow-decrease l&apos;applique quand même).</translation>
    </message>
    <message>
        <source>the source holds no row that can be used; nothing was written.</source>
        <translation>la source ne contient aucune ligne utilisable; rien n&apos;a été écrit.</translation>
    </message>
    <message>
        <source>no player of the pool matched a row of the source; nothing was written.</source>
        <translation>aucun joueur du pool ne correspond à une ligne de la source; rien n&apos;a été écrit.</translation>
    </message>
    <message>
        <source>Dry run: nothing was written.</source>
        <translation>Essai à blanc : rien n&apos;a été écrit.</translation>
    </message>
    <message>
        <source>Saved %1, date %2.</source>
        <translation>%1 enregistré, date %2.</translation>
    </message>
    <message>
        <source>the pool %1 is saved; --write-parsed failed.</source>
        <translation>le pool %1 est enregistré; --write-parsed a échoué.</translation>
    </message>
    <message>
        <source>mail --format takes text or json</source>
        <translation>mail --format prend text ou json</translation>
    </message>
    <message>
        <source>mail --dry-run needs --out DIR</source>
        <translation>mail --dry-run demande --out DIR</translation>
    </message>
    <message>
        <source>mail --out goes only with --dry-run</source>
        <translation>mail --out ne va qu&apos;avec --dry-run</translation>
    </message>
    <message>
        <source>%1: the standings are being mailed by another program (%2).</source>
        <translation>%1 : le classement est en cours d&apos;envoi par un autre programme (%2).</translation>
    </message>
    <message>
        <source>%1: no failed message to send again</source>
        <translation>%1 : aucun message en échec à renvoyer</translation>
    </message>
    <message>
        <source>%1: no client is named &quot;%2&quot;.</source>
        <translation>%1 : aucun participant ne s&apos;appelle « %2 ».</translation>
    </message>
    <message>
        <source>%1: nobody to send to has an address (set them with rinkbook-cli people %2 --set FILE.csv)</source>
        <translation>%1 : aucun destinataire n&apos;a d&apos;adresse (donnez-les avec rinkbook-cli people %2 --set FILE.csv)</translation>
    </message>
    <message>
        <source>%1: the standings&apos; PDF is over 5 MB; the messages carry the page&apos;s address instead</source>
        <translation>%1 : le PDF du classement dépasse 5 Mo; les messages donnent plutôt l&apos;adresse de la page</translation>
    </message>
    <message>
        <source>sent    </source>
        <translation>envoyé  </translation>
    </message>
    <message>
        <source>FAILED  </source>
        <translation>ÉCHEC   </translation>
    </message>
    <message>
        <source>%1: the results could not be kept in the season history: %2</source>
        <translation>%1 : les résultats n&apos;ont pas pu être conservés dans l&apos;historique de la saison : %2</translation>
    </message>
    <message>
        <source>%1: %2 of %3 messages were not sent; send them again with --only-failed</source>
        <translation>%1 : %2 messages sur %3 n&apos;ont pas été envoyés; renvoyez-les avec --only-failed</translation>
    </message>
    <message>
        <source>make-pool has no option %1</source>
        <translation>make-pool n&apos;a pas d&apos;option %1</translation>
    </message>
    <message>
        <source>make-pool takes ENTRIES.csv and POOL.dat</source>
        <translation>make-pool prend ENTRIES.csv et POOL.dat</translation>
    </message>
    <message>
        <source>make-pool writes a pool file NAME.dat</source>
        <translation>make-pool écrit un fichier de pool NAME.dat</translation>
    </message>
    <message>
        <source>%1 holds no participant.</source>
        <translation>%1 ne contient aucun participant.</translation>
    </message>
    <message>
        <source>line %1 (%2): %3</source>
        <translation>ligne %1 (%2) : %3</translation>
    </message>
    <message>
        <source>Nothing was written.</source>
        <translation>Rien n&apos;a été écrit.</translation>
    </message>
    <message>
        <source>A pool holds at most %1 clients. Nothing was written.</source>
        <translation>Un pool compte au plus %1 participants. Rien n&apos;a été écrit.</translation>
    </message>
    <message>
        <source>%1 exists already. Nothing was written.</source>
        <translation>%1 existe déjà. Rien n&apos;a été écrit.</translation>
    </message>
    <message>
        <source>Wrote %1: %2 clients of 14 picks</source>
        <translation>%1 écrit : %2 participants de 14 choix</translation>
    </message>
    <message>
        <source>, their addresses in %1</source>
        <translation>, leurs adresses dans %1</translation>
    </message>
    <message>
        <source>move has no option %1</source>
        <translation>move n&apos;a pas d&apos;option %1</translation>
    </message>
    <message>
        <source>move takes the pool (POOL.dat) and its new name</source>
        <translation>move prend le pool (POOL.dat) et son nouveau nom</translation>
    </message>
    <message>
        <source>Moved %1 to %2, with its side files.</source>
        <translation>%1 déplacé vers %2, avec ses fichiers annexes.</translation>
    </message>
    <message>
        <source>--appdir needs a folder</source>
        <translation>--appdir demande un dossier</translation>
    </message>
    <message>
        <source>Lines read: %1</source>
        <translation>Lignes lues : %1</translation>
    </message>
    <message>
        <source>parsed.txt: %1 records</source>
        <translation>parsed.txt : %1 enregistrements</translation>
    </message>
    <message>
        <source>parspik.txt: %1 records</source>
        <translation>parspik.txt : %1 enregistrements</translation>
    </message>
    <message>
        <source>parse takes no arguments besides --appdir DIR</source>
        <translation>parse ne prend aucun argument hormis --appdir DIR</translation>
    </message>
    <message>
        <source>The pool is being changed by another program (%1); try again.</source>
        <translation>Le pool est en cours de modification par un autre programme (%1); réessayez.</translation>
    </message>
    <message>
        <source>%1: %2 of %3 clients have an address</source>
        <translation>%1 : %2 participants sur %3 ont une adresse</translation>
    </message>
    <message>
        <source>Paid</source>
        <translation>Payé</translation>
    </message>
    <message>
        <source>No mail</source>
        <translation>Sans courriel</translation>
    </message>
    <message>
        <source>yes</source>
        <translation>oui</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Participant</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>Courriel</translation>
    </message>
    <message>
        <source>Display name</source>
        <translation>Nom affiché</translation>
    </message>
    <message>
        <source>pickfile has no option %1</source>
        <translation>pickfile n&apos;a pas d&apos;option %1</translation>
    </message>
    <message>
        <source>pickfile takes one source</source>
        <translation>pickfile prend une seule source</translation>
    </message>
    <message>
        <source>pickfile needs --out FILE</source>
        <translation>pickfile demande --out FILE</translation>
    </message>
    <message>
        <source>pickfile takes either --boxes BOXES.csv or --fill-by-points</source>
        <translation>pickfile prend soit --boxes BOXES.csv, soit --fill-by-points</translation>
    </message>
    <message>
        <source>--positions goes with --fill-by-points</source>
        <translation>--positions va avec --fill-by-points</translation>
    </message>
    <message>
        <source>--positions takes letters of C, L, R, D and G, such as C,L,R</source>
        <translation>--positions prend des lettres parmi C, L, R, D et G, par exemple C,L,R</translation>
    </message>
    <message>
        <source>%1 rows of the source were refused and are no players</source>
        <translation>%1 lignes de la source ont été refusées et ne donnent aucun joueur</translation>
    </message>
    <message>
        <source>left out: %1</source>
        <translation>écarté : %1</translation>
    </message>
    <message>
        <source>The source has %1 players of the positions %2, fewer than the 98 of 14 boxes. Nothing written.</source>
        <translation>La source compte %1 joueurs aux positions %2, moins que les 98 de 14 groupes. Rien d&apos;écrit.</translation>
    </message>
    <message>
        <source>%1 is refused; nothing written:</source>
        <translation>%1 est refusé; rien d&apos;écrit :</translation>
    </message>
    <message>
        <source>Box %1: %2-%3 points</source>
        <translation>Groupe %1 : %2-%3 points</translation>
    </message>
    <message>
        <source>  (cut from %1)</source>
        <translation>  (abrégé de %1)</translation>
    </message>
    <message>
        <source>Wrote %1: 98 players in 14 boxes</source>
        <translation>%1 écrit : 98 joueurs en 14 groupes</translation>
    </message>
    <message>
        <source>players takes one pool file (POOL.dat)</source>
        <translation>players prend un seul fichier de pool (POOL.dat)</translation>
    </message>
    <message>
        <source>print takes one pool file (POOL.dat)</source>
        <translation>print prend un seul fichier de pool (POOL.dat)</translation>
    </message>
    <message>
        <source>print needs --report players, clients or clients-only</source>
        <translation>print demande --report players, clients ou clients-only</translation>
    </message>
    <message>
        <source>print needs either --pdf FILE or --text</source>
        <translation>print demande soit --pdf FILE, soit --text</translation>
    </message>
    <message>
        <source>%1 takes a whole number from 0 to 10</source>
        <translation>%1 prend un nombre entier de 0 à 10</translation>
    </message>
    <message>
        <source>Pool: %1</source>
        <translation>Pool : %1</translation>
    </message>
    <message>
        <source>Clients: %1, picks per client: %2, last update: %3</source>
        <translation>Participants : %1, choix par participant : %2, dernière mise à jour : %3</translation>
    </message>
    <message>
        <source>show takes one pool file (POOL.dat)</source>
        <translation>show prend un seul fichier de pool (POOL.dat)</translation>
    </message>
    <message>
        <source>undo asks before it changes the pool, and there is no terminal to ask at; give --yes to undo without asking</source>
        <translation>undo demande avant de modifier le pool, et aucun terminal ne permet de le demander; donnez --yes pour annuler sans demander</translation>
    </message>
    <message>
        <source>Nothing was undone.</source>
        <translation>Rien n&apos;a été annulé.</translation>
    </message>
    <message>
        <source>update takes one pool file (POOL.dat)</source>
        <translation>update prend un seul fichier de pool (POOL.dat)</translation>
    </message>
    <message>
        <source>Updated %1 from %2, date %3</source>
        <translation>%1 mis à jour à partir de %2, date %3</translation>
    </message>
    <message>
        <source>Matched %1 of %2 picks.</source>
        <translation>%1 choix sur %2 associés.</translation>
    </message>
    <message>
        <source>Every pick was found.</source>
        <translation>Tous les choix ont été trouvés.</translation>
    </message>
    <message>
        <source>Not found (%1 picks kept their values):</source>
        <translation>Introuvables (%1 choix gardent leurs valeurs) :</translation>
    </message>
    <message>
        <source>weekly&apos;s --format is text or json</source>
        <translation>le --format de weekly est text ou json</translation>
    </message>
    <message>
        <source>weekly has no option %1</source>
        <translation>weekly n&apos;a pas d&apos;option %1</translation>
    </message>
    <message>
        <source>weekly takes one pool file (POOL.dat)</source>
        <translation>weekly prend un seul fichier de pool (POOL.dat)</translation>
    </message>
    <message>
        <source>Usage: rinkbook-cli COMMAND [OPTIONS]

Commands:
</source>
        <translation>Utilisation : rinkbook-cli COMMANDE [OPTIONS]

Commandes :
</translation>
    </message>
    <message>
        <source>
Without --appdir, DIR is the window program&apos;s directory: the program&apos;s own folder when
that holds teams.pik and can be written, else the user&apos;s data folder ($XDG_DATA_HOME/
rinkbook, by default ~/.local/share/rinkbook), filled from the installed files at the
first start without ever replacing a file of the user&apos;s.

  --version   the version of rinkbook-cli
  --help      this text
</source>
        <translation>
Sans --appdir, DIR est le dossier du programme à fenêtres : le dossier du programme même
s&apos;il contient teams.pik et peut être modifié, sinon le dossier de données de l&apos;utilisateur
($XDG_DATA_HOME/rinkbook, par défaut ~/.local/share/rinkbook), rempli à partir des fichiers
installés au premier démarrage, sans jamais remplacer un fichier de l&apos;utilisateur.

  --lang en|fr  la langue des messages (avant la commande)
  --version     la version de rinkbook-cli
  --help        ce texte
</translation>
    </message>
    <message>
        <source>Usage: rinkbook-cli %1</source>
        <translation>Utilisation : rinkbook-cli %1</translation>
    </message>
    <message>
        <source>%1 G, %2 A, %3 GP</source>
        <translation>%1 B, %2 A, %3 PJ</translation>
    </message>
    <message>
        <source>): </source>
        <translation>) : </translation>
    </message>
    <message>
        <source>Players of %1 as of %2</source>
        <translation>Joueurs de %1 au %2</translation>
    </message>
    <message>
        <source>: FAILED: </source>
        <translation> : ÉCHEC : </translation>
    </message>
</context>
<context>
    <name>CliUsage</name>
    <message>
        <source>show POOL.dat [--format text|csv|json]   print the pool: clients, totals and picks</source>
        <translation>show POOL.dat [--format text|csv|json]   affiche le pool : participants, totaux et choix</translation>
    </message>
    <message>
        <source>players POOL.dat [--format text|csv|json]   every hockey player once, most points first</source>
        <translation>players POOL.dat [--format text|csv|json]   chaque joueur de hockey une fois, les plus gros
        pointages d&apos;abord</translation>
    </message>
    <message>
        <source>print POOL.dat --report players|clients|clients-only (--pdf FILE [--force] | --text)
        a report of the Print menu, as a PDF file or as plain text (a form feed between pages)</source>
        <translation>print POOL.dat --report players|clients|clients-only (--pdf FILE [--force] | --text)
        un rapport du menu Imprimer, en fichier PDF ou en texte brut (un saut de page entre
        les pages)</translation>
    </message>
    <message>
        <source>export POOL.dat (--html FILE | --csv FILE | --pdf FILE | --all DIR) [--picks] [--force]
        the standings as a web page, a CSV table (--picks: one row per pick) or a PDF report;
        --all: index.html, standings.csv and standings.pdf in DIR</source>
        <translation>export POOL.dat (--html FILE | --csv FILE | --pdf FILE | --all DIR) [--picks] [--force]
        le classement en page Web, en tableau CSV (--picks : une ligne par choix) ou en
        rapport PDF; --all : index.html, standings.csv et standings.pdf dans DIR</translation>
    </message>
    <message>
        <source>update POOL.dat [--date TEXT] [--appdir DIR] [--wait SECONDS]
        internet update from DIR/parspik.txt; waits up to SECONDS (10) for a pool in use</source>
        <translation>update POOL.dat [--date TEXT] [--appdir DIR] [--wait SECONDS]
        mise à jour Internet à partir de DIR/parspik.txt; attend jusqu&apos;à SECONDS (10) un
        pool déjà utilisé</translation>
    </message>
    <message>
        <source>parse [--appdir DIR]                     cut DIR&apos;s CBSstats.txt into parsed.txt and parspik.txt</source>
        <translation>parse [--appdir DIR]                     découpe CBSstats.txt de DIR en parsed.txt et
        parspik.txt</translation>
    </message>
    <message>
        <source>fetch [URL] [--appdir DIR] [--timeout SECONDS]
        download the statistics page (url.txt&apos;s address) within SECONDS (120), then parse</source>
        <translation>fetch [URL] [--appdir DIR] [--timeout SECONDS]
        télécharge la page des statistiques (l&apos;adresse de url.txt) en SECONDS (120) au plus,
        puis la découpe</translation>
    </message>
    <message>
        <source>import SOURCE POOL.dat [--date TEXT] [--aliases FILE] [--appdir DIR] [--dry-run]
        [--allow-decrease] [--write-parsed] [--format text|json] [--wait SECONDS]
        [--league-url URL] [--timeout SECONDS]
        bring the pool up to date from a CSV or JSON statistics file, an http(s) address
        or the league&apos;s statistics service (league, league:2026-2027[:playoffs])</source>
        <translation>import SOURCE POOL.dat [--date TEXT] [--aliases FILE] [--appdir DIR] [--dry-run]
        [--allow-decrease] [--write-parsed] [--format text|json] [--wait SECONDS]
        [--league-url URL] [--timeout SECONDS]
        met le pool à jour à partir d&apos;un fichier de statistiques CSV ou JSON, d&apos;une adresse
        http(s) ou du service de statistiques de la ligue (league,
        league:2026-2027[:playoffs])</translation>
    </message>
    <message>
        <source>pickfile SOURCE (--boxes BOXES.csv | --fill-by-points [--positions C,L,R,D,G]) --out FILE
        [--league-url URL]   a new season&apos;s picks file: 14 boxes of 7 players of a source</source>
        <translation>pickfile SOURCE (--boxes BOXES.csv | --fill-by-points [--positions C,L,R,D,G]) --out FILE
        [--league-url URL]   le fichier de choix d&apos;une nouvelle saison : 14 groupes de
        7 joueurs d&apos;une source</translation>
    </message>
    <message>
        <source>make-pool ENTRIES.csv POOL.dat [--pickfile FILE] [--appdir DIR] [--wait SECONDS]
        a new pool of the participants&apos; picks in ENTRIES.csv (DIR/pickfile.pik&apos;s boxes)</source>
        <translation>make-pool ENTRIES.csv POOL.dat [--pickfile FILE] [--appdir DIR] [--wait SECONDS]
        un nouveau pool des choix des participants de ENTRIES.csv (les groupes de
        DIR/pickfile.pik)</translation>
    </message>
    <message>
        <source>history POOL.dat [--runs] [--format text|csv|json] [--wait SECONDS]   the pool&apos;s season
        history, oldest entry first (--runs: the weekly routine&apos;s runs)</source>
        <translation>history POOL.dat [--runs] [--format text|csv|json] [--wait SECONDS]   l&apos;historique de la
        saison du pool, de la plus ancienne entrée à la plus récente (--runs : les exécutions
        de la tâche hebdomadaire)</translation>
    </message>
    <message>
        <source>undo POOL.dat [--yes] [--wait SECONDS]   put the pool back to its state before its latest
        change (asks first unless --yes)</source>
        <translation>undo POOL.dat [--yes] [--wait SECONDS]   remet le pool dans son état d&apos;avant sa dernière
        modification (demande d&apos;abord, sauf avec --yes)</translation>
    </message>
    <message>
        <source>move POOL.dat NEW.dat [--wait SECONDS]   rename or move the pool with its season history
        and every side file, as one change (refused when a new name is taken)</source>
        <translation>move POOL.dat NEW.dat [--wait SECONDS]   renomme ou déplace le pool avec son historique
        de la saison et tous ses fichiers annexes, en une seule modification (refusé si un
        nouveau nom est déjà pris)</translation>
    </message>
    <message>
        <source>rules POOL.dat [--goal N] [--assist N] [--win N] [--shutout N] [--ot-loss N]
        [--wait SECONDS]   the pool&apos;s scoring rules; with a weight (0 to 10) given, every
        pick is scored again by the new rules in one change (week points unchanged)</source>
        <translation>rules POOL.dat [--goal N] [--assist N] [--win N] [--shutout N] [--ot-loss N]
        [--wait SECONDS]   les règles de pointage du pool; avec un poids donné (de 0 à 10),
        chaque choix est compté de nouveau selon les nouvelles règles en une seule
        modification (pointage de la semaine inchangé)</translation>
    </message>
    <message>
        <source>people POOL.dat [--format text|csv|json] [--set FILE.csv]   the participants&apos; addresses,
        display names, paid and no-mail; --set replaces them from a CSV</source>
        <translation>people POOL.dat [--format text|csv|json] [--set FILE.csv]   les adresses des
        participants, leurs noms affichés, payé et sans courriel; --set les remplace à partir
        d&apos;un CSV</translation>
    </message>
    <message>
        <source>mail POOL.dat [--dry-run --out DIR] [--to CLIENT] [--only-failed] [--format text|json]
        [--wait SECONDS]   e-mail each participant their own standings (exit 5: some
        failed, 3: nobody has an address)</source>
        <translation>mail POOL.dat [--dry-run --out DIR] [--to CLIENT] [--only-failed] [--format text|json]
        [--wait SECONDS]   envoie par courriel à chaque participant son propre classement
        (code de sortie 5 : des échecs, 3 : personne n&apos;a d&apos;adresse)</translation>
    </message>
    <message>
        <source>weekly POOL.dat [--dry-run] [--format text|json] [--verbose] [--progress]
        [--appdir DIR] [--wait SECONDS] [--timeout SECONDS]   one run of the pool&apos;s
        weekly routine (NAME.season): fetch, import, publish, tell; exit 0 done, 1
        failed, 3 nothing new, 4 held; --progress: a line a stage on standard error</source>
        <translation>weekly POOL.dat [--dry-run] [--format text|json] [--verbose] [--progress]
        [--appdir DIR] [--wait SECONDS] [--timeout SECONDS]   une exécution de la tâche
        hebdomadaire du pool (NAME.season) : télécharger, importer, publier, prévenir; code
        de sortie 0 terminé, 1 échec, 3 rien de nouveau, 4 retenu; --progress : une ligne
        par étape sur la sortie d&apos;erreur</translation>
    </message>
</context>
<context>
    <name>CreateCommands</name>
    <message>
        <source>The picks file could not be read.<byte value="xd"/></source>
        <translation>Le fichier de choix n&apos;a pas pu être lu.<byte value="xd"/></translation>
    </message>
    <message>
        <source>The picks file holds no players:<byte value="xd"/></source>
        <translation>Le fichier de choix ne contient aucun joueur :<byte value="xd"/></translation>
    </message>
    <message>
        <source>The pool&apos;s header could not be read.<byte value="xd"/></source>
        <translation>L&apos;en-tête du pool n&apos;a pas pu être lu.<byte value="xd"/></translation>
    </message>
    <message>
        <source>Clients cannot be appended to this pool.<byte value="xd"/></source>
        <translation>Impossible d&apos;ajouter des participants à ce pool.<byte value="xd"/></translation>
    </message>
    <message>
        <source>This pool is open and is being updated.<byte value="xd"/>Finish the update first, then append to it.</source>
        <translation>Ce pool est ouvert et en cours de mise à jour.<byte value="xd"/>Terminez d&apos;abord la mise à jour, puis ajoutez-y des participants.</translation>
    </message>
</context>
<context>
    <name>DecreaseWords</name>
    <message>
        <source>goals, assists or games</source>
        <translation>buts, passes ou matchs</translation>
    </message>
    <message>
        <source>goals</source>
        <translation>buts</translation>
    </message>
    <message>
        <source>assists</source>
        <translation>passes</translation>
    </message>
    <message>
        <source>games</source>
        <translation>matchs</translation>
    </message>
    <message>
        <source>wins</source>
        <translation>victoires</translation>
    </message>
    <message>
        <source>shutouts</source>
        <translation>blanchissages</translation>
    </message>
    <message>
        <source>OT losses</source>
        <translation>défaites en prolongation</translation>
    </message>
    <message>
        <source>%1 or %2</source>
        <translation>%1 ou %2</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Password</source>
        <translation>Mot de passe</translation>
    </message>
    <message>
        <source>Information</source>
        <translation>Information</translation>
    </message>
    <message>
        <source>Warning</source>
        <translation>Avertissement</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Question</source>
        <translation>Question</translation>
    </message>
</context>
<context>
    <name>ExitCodes</name>
    <message>
        <source>done</source>
        <translation>terminé</translation>
    </message>
    <message>
        <source>a file, pool or setting error (a pool in use too)</source>
        <translation>une erreur de fichier, de pool ou de paramètre (aussi un pool déjà utilisé)</translation>
    </message>
    <message>
        <source>a usage error</source>
        <translation>une erreur d&apos;utilisation</translation>
    </message>
    <message>
        <source>nothing needed doing</source>
        <translation>rien à faire</translation>
    </message>
    <message>
        <source>update: saved, but nothing matched; import, parse, fetch: nothing written; weekly: nothing new; mail: nobody has an address</source>
        <translation>update : enregistré, mais rien n&apos;a correspondu; import, parse, fetch : rien d&apos;écrit; weekly : rien de nouveau; mail : personne n&apos;a d&apos;adresse</translation>
    </message>
    <message>
        <source>held, a person is needed</source>
        <translation>retenu, une personne doit intervenir</translation>
    </message>
    <message>
        <source>weekly</source>
        <translation>weekly</translation>
    </message>
    <message>
        <source>partly done</source>
        <translation>fait en partie</translation>
    </message>
    <message>
        <source>mail</source>
        <translation>mail</translation>
    </message>
    <message>
        <source>Exit status:</source>
        <translation>Codes de sortie :</translation>
    </message>
</context>
<context>
    <name>ExportStandings</name>
    <message>
        <source>The standings could not be exported.<byte value="xd"/>%1</source>
        <translation>Le classement n&apos;a pas pu être exporté.<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>The pool %1 was changed by another program since it was opened or last saved here.<byte value="xd"/>It has been read again from its files, so the standings exported are those it holds now.</source>
        <translation>Le pool %1 a été modifié par un autre programme depuis son ouverture ou son dernier enregistrement ici.<byte value="xd"/>Il a été relu à partir de ses fichiers : le classement exporté est celui qu&apos;il contient maintenant.</translation>
    </message>
    <message>
        <source>Web page (*.html)</source>
        <translation>Page Web (*.html)</translation>
    </message>
    <message>
        <source>CSV table (*.csv)</source>
        <translation>Tableau CSV (*.csv)</translation>
    </message>
    <message>
        <source>CSV table, a row per pick (*.csv)</source>
        <translation>Tableau CSV, une ligne par choix (*.csv)</translation>
    </message>
    <message>
        <source>PDF report (*.pdf)</source>
        <translation>Rapport PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Please finish the update that is running first.</source>
        <translation>Veuillez d&apos;abord terminer la mise à jour en cours.</translation>
    </message>
    <message>
        <source>Export Standings</source>
        <translation>Exporter le classement</translation>
    </message>
    <message>
        <source>The standings cannot be saved as %1.<byte value="xd"/>%2</source>
        <translation>Le classement ne peut pas être enregistré sous %1.<byte value="xd"/>%2</translation>
    </message>
    <message>
        <source>page</source>
        <translation>page</translation>
    </message>
    <message>
        <source>Export stopped: nothing was written.</source>
        <translation>Exportation arrêtée : rien n&apos;a été écrit.</translation>
    </message>
    <message>
        <source>Standings exported to %1%2</source>
        <translation>Classement exporté dans %1%2</translation>
    </message>
    <message>
        <source>The folder %1 could not be opened.</source>
        <translation>Le dossier %1 n&apos;a pas pu être ouvert.</translation>
    </message>
    <message>
        <source>Export All</source>
        <translation>Tout exporter</translation>
    </message>
    <message>
        <source>Standings exported to %1: %2</source>
        <translation>Classement exporté dans %1 : %2</translation>
    </message>
    <message>
        <source>Open Folder</source>
        <translation>Ouvrir le dossier</translation>
    </message>
    <message>
        <source>Opens %1</source>
        <translation>Ouvre %1</translation>
    </message>
    <message>
        <source>Open the folder %1</source>
        <translation>Ouvrir le dossier %1</translation>
    </message>
    <message>
        <source>client</source>
        <translation>participant</translation>
    </message>
</context>
<context>
    <name>FileError</name>
    <message>
        <source>Overflow: a number left the range -32768 to 32767.</source>
        <translation>Dépassement : un nombre est sorti de l&apos;intervalle -32768 à 32767.</translation>
    </message>
    <message>
        <source>File: </source>
        <translation>Fichier : </translation>
    </message>
    <message>
        <source><byte value="xd"/>Record: </source>
        <translation><byte value="xd"/>Enregistrement : </translation>
    </message>
    <message>
        <source>The files of the last save could neither be finished nor put back; the next time the files are opened this is tried again.</source>
        <translation>Les fichiers du dernier enregistrement n&apos;ont pu être ni terminés ni remis en état; ce sera tenté de nouveau à la prochaine ouverture des fichiers.</translation>
    </message>
    <message>
        <source>The old files are unchanged.</source>
        <translation>Les anciens fichiers sont inchangés.</translation>
    </message>
    <message>
        <source>The file cannot be replaced: </source>
        <translation>Le fichier ne peut pas être remplacé : </translation>
    </message>
    <message>
        <source>The commit record cannot be written: </source>
        <translation>Le relevé d&apos;enregistrement ne peut pas être écrit : </translation>
    </message>
    <message>
        <source>This commit record of an unfinished save cannot be read. Check the files beside it, then remove it.</source>
        <translation>Ce relevé d&apos;un enregistrement inachevé ne peut pas être lu. Vérifiez les fichiers voisins, puis supprimez-le.</translation>
    </message>
    <message>
        <source><byte value="xd"/>The files are being saved by another program, or the save it began cannot be finished.<byte value="xd"/>Try again later.</source>
        <translation><byte value="xd"/>Les fichiers sont en cours d&apos;enregistrement par un autre programme, ou l&apos;enregistrement qu&apos;il a commencé ne peut pas être terminé.<byte value="xd"/>Réessayez plus tard.</translation>
    </message>
    <message>
        <source>This is not a regular file.</source>
        <translation>Ce n&apos;est pas un fichier ordinaire.</translation>
    </message>
    <message>
        <source>The file does not exist.</source>
        <translation>Le fichier n&apos;existe pas.</translation>
    </message>
    <message>
        <source>The file cannot be read: </source>
        <translation>Le fichier ne peut pas être lu : </translation>
    </message>
    <message>
        <source>This is a folder, not a file.</source>
        <translation>C&apos;est un dossier, pas un fichier.</translation>
    </message>
    <message>
        <source>The file is too large to be one of the program&apos;s files.</source>
        <translation>Le fichier est trop gros pour être un des fichiers du programme.</translation>
    </message>
    <message>
        <source>The file cannot be written: </source>
        <translation>Le fichier ne peut pas être écrit : </translation>
    </message>
    <message>
        <source>The link cannot be followed: </source>
        <translation>Le lien ne peut pas être suivi : </translation>
    </message>
    <message>
        <source>The file is read-only, so it was not changed. Give it write permission, then try again.</source>
        <translation>Le fichier est en lecture seule : il n&apos;a donc pas été modifié. Donnez-lui le droit d&apos;écriture, puis réessayez.</translation>
    </message>
    <message>
        <source>The file is marked immutable, so it was not changed (Operation not permitted).</source>
        <translation>Le fichier est marqué immuable : il n&apos;a donc pas été modifié (opération non permise).</translation>
    </message>
    <message>
        <source>The file cannot be changed: </source>
        <translation>Le fichier ne peut pas être modifié : </translation>
    </message>
    <message>
        <source>The old file is unchanged.</source>
        <translation>L&apos;ancien fichier est inchangé.</translation>
    </message>
    <message>
        <source>The lock file cannot be made here, so nothing can be changed: the folder is read-only or full.</source>
        <translation>Le fichier de verrou ne peut pas être créé ici, donc rien ne peut être modifié : le dossier est en lecture seule ou plein.</translation>
    </message>
    <message>
        <source>%1 is in use by another program%2.<byte value="xd"/>Try again when it has finished.</source>
        <translation>%1 : en cours d&apos;utilisation par un autre programme%2.<byte value="xd"/>Réessayez quand il aura terminé.</translation>
    </message>
    <message>
        <source>The file %1</source>
        <translation>Le fichier %1</translation>
    </message>
    <message>
        <source>The pool %1</source>
        <translation>Le pool %1</translation>
    </message>
    <message>
        <source>The statistics page of %1</source>
        <translation>La page des statistiques de %1</translation>
    </message>
</context>
<context>
    <name>HistoryChart</name>
    <message>
        <source>Places over the season</source>
        <translation>Rangs au fil de la saison</translation>
    </message>
    <message>
        <source>%1
%2 (%3)
Place %4, %5 points</source>
        <translation>%1
%2 (%3)
Rang %4, %5 points</translation>
    </message>
    <message>
        <source>Nothing recorded yet.</source>
        <translation>Rien n&apos;est encore enregistré.</translation>
    </message>
    <message>
        <source>Update date</source>
        <translation>Date de mise à jour</translation>
    </message>
    <message>
        <source>Place</source>
        <translation>Rang</translation>
    </message>
    <message>
        <source>The places of %1 clients over %2 entries, to %3. Places now: %4.</source>
        <translation>Les rangs de %1 participants sur %2 entrées, jusqu&apos;au %3. Rangs actuels : %4.</translation>
    </message>
</context>
<context>
    <name>HistoryCore</name>
    <message>
        <source>This is the pool&apos;s own name already.</source>
        <translation>C&apos;est déjà le nom du pool.</translation>
    </message>
    <message>
        <source>A file of that name is there already; the pool was not moved.</source>
        <translation>Un fichier de ce nom existe déjà; le pool n&apos;a pas été déplacé.</translation>
    </message>
    <message>
        <source>The season history is not open.</source>
        <translation>L&apos;historique de la saison n&apos;est pas ouvert.</translation>
    </message>
    <message>
        <source>Qt&apos;s SQLite driver (libqt6sql6-sqlite) is not installed.</source>
        <translation>Le pilote SQLite de Qt (libqt6sql6-sqlite) n&apos;est pas installé.</translation>
    </message>
    <message>
        <source>Undo a change that was not recorded (found %1, pool date %2)? The pool goes back to its state of %3.</source>
        <translation>Annuler une modification qui n&apos;a pas été enregistrée (constatée le %1, date du pool %2)? Le pool revient à son état du %3.</translation>
    </message>
    <message>
        <source>Undo the %1 of %2? The pool goes back to its state of %3.</source>
        <translation>Annuler la modification « %1 » du %2? Le pool revient à son état du %3.</translation>
    </message>
    <message>
        <source>The change that was not recorded (pool date %1) is undone; the pool is back at its state of %2.</source>
        <translation>La modification non enregistrée (date du pool %1) est annulée; le pool est revenu à son état du %2.</translation>
    </message>
    <message>
        <source>The %1 of %2 is undone; the pool is back at its state of %3.</source>
        <translation>La modification « %1 » du %2 est annulée; le pool est revenu à son état du %3.</translation>
    </message>
    <message>
        <source>The state of %1 that %2 holds does not read as a pool (%3); nothing was undone.</source>
        <translation>L&apos;état du %1 que contient %2 ne se lit pas comme un pool (%3); rien n&apos;a été annulé.</translation>
    </message>
    <message>
        <source>It could not be taken away: %1</source>
        <translation>Il n&apos;a pas pu être retiré : %1</translation>
    </message>
    <message>
        <source>Nothing left to undo.</source>
        <translation>Il ne reste rien à annuler.</translation>
    </message>
    <message>
        <source>The season history changed while the question was open; nothing was undone.</source>
        <translation>L&apos;historique de la saison a changé pendant que la question était posée; rien n&apos;a été annulé.</translation>
    </message>
    <message>
        <source>The pool&apos;s files changed since its last recorded change; that change is recorded now — undo again to go back further</source>
        <translation>Les fichiers du pool ont changé depuis sa dernière modification enregistrée; ce changement est enregistré maintenant — annulez de nouveau pour remonter plus loin</translation>
    </message>
</context>
<context>
    <name>HistoryKind</name>
    <message>
        <source>found</source>
        <translation>état trouvé</translation>
    </message>
    <message>
        <source>new pool</source>
        <translation>nouveau pool</translation>
    </message>
    <message>
        <source>append</source>
        <translation>ajout</translation>
    </message>
    <message>
        <source>manual update</source>
        <translation>mise à jour manuelle</translation>
    </message>
    <message>
        <source>internet update</source>
        <translation>mise à jour Internet</translation>
    </message>
    <message>
        <source>import</source>
        <translation>importation</translation>
    </message>
    <message>
        <source>edit</source>
        <translation>modification</translation>
    </message>
    <message>
        <source>undo</source>
        <translation>annulation</translation>
    </message>
    <message>
        <source>rules</source>
        <translation>règles</translation>
    </message>
    <message>
        <source>move</source>
        <translation>déplacement</translation>
    </message>
    <message>
        <source>rules change</source>
        <translation>changement de règles</translation>
    </message>
</context>
<context>
    <name>HistoryWindow</name>
    <message>
        <source>Not in the pool then</source>
        <translation>Pas encore dans le pool</translation>
    </message>
    <message>
        <source>%1: %2, %3 points (%4)</source>
        <translation>%1 : %2, %3 points (%4)</translation>
    </message>
    <message>
        <source>%1 this week</source>
        <translation>%1 cette semaine</translation>
    </message>
    <message>
        <source>this week&apos;s points out of range</source>
        <translation>points de la semaine hors limites</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>What</source>
        <translation>Modification</translation>
    </message>
    <message>
        <source>Place</source>
        <translation>Rang</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>%1 of the %2 of %3</source>
        <translation>%1 de : %2 du %3</translation>
    </message>
    <message>
        <source>%1 (undone)</source>
        <translation>%1 (annulée)</translation>
    </message>
    <message>
        <source>Season History</source>
        <translation>Historique de la saison</translation>
    </message>
    <message>
        <source>Season history: date and change</source>
        <translation>Historique de la saison : date et modification</translation>
    </message>
    <message>
        <source>Season history: each client&apos;s place and points</source>
        <translation>Historique de la saison : rang et points de chaque participant</translation>
    </message>
    <message>
        <source>Biggest movers</source>
        <translation>Plus fortes variations</translation>
    </message>
    <message>
        <source>Best week points</source>
        <translation>Meilleurs pointages de la semaine</translation>
    </message>
    <message>
        <source>&amp;Top</source>
        <translation>&amp;Tête</translation>
    </message>
    <message>
        <source> clients</source>
        <translation> participants</translation>
    </message>
    <message>
        <source>Number of clients at the top</source>
        <translation>Nombre de participants en tête</translation>
    </message>
    <message>
        <source>&amp;Picked clients:</source>
        <translation>Participants &amp;choisis :</translation>
    </message>
    <message>
        <source>Find a client</source>
        <translation>Trouver un participant</translation>
    </message>
    <message>
        <source>Clients to chart</source>
        <translation>Participants du graphique</translation>
    </message>
    <message>
        <source>&amp;Save Chart...</source>
        <translation>&amp;Enregistrer le graphique…</translation>
    </message>
    <message>
        <source>&amp;Undo Last Change</source>
        <translation>&amp;Annuler la dernière modification</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>The season history of %1 cannot be read: %2</source>
        <translation>L&apos;historique de la saison de %1 est illisible : %2</translation>
    </message>
    <message>
        <source>%1 has no season history yet: it begins with the next change of the pool.</source>
        <translation>%1 n&apos;a pas encore d&apos;historique de saison : il commencera à la prochaine modification du pool.</translation>
    </message>
    <message>
        <source>Season history of %1: %2 entries, %3 clients</source>
        <translation>Historique de la saison de %1 : %2 entrées, %3 participants</translation>
    </message>
    <message>
        <source>No update is recorded yet.</source>
        <translation>Aucune mise à jour n&apos;est encore enregistrée.</translation>
    </message>
    <message>
        <source>Latest update: the %1 of %2, against the %3 of %4.</source>
        <translation>Dernière mise à jour : %1 du %2, comparée à : %3 du %4.</translation>
    </message>
    <message>
        <source>Latest update: the %1 of %2.</source>
        <translation>Dernière mise à jour : %1 du %2.</translation>
    </message>
    <message>
        <source>▲ %1  %2 (%3 to %4)</source>
        <translation>▲ %1  %2 (de %3 à %4)</translation>
    </message>
    <message>
        <source>▼ %1  %2 (%3 to %4)</source>
        <translation>▼ %1  %2 (de %3 à %4)</translation>
    </message>
    <message>
        <source>(no earlier update to compare with)</source>
        <translation>(aucune mise à jour antérieure pour comparer)</translation>
    </message>
    <message>
        <source>(every client kept its place)</source>
        <translation>(chaque participant a gardé son rang)</translation>
    </message>
    <message>
        <source>%1 points  %2 (%3, %4 in all)</source>
        <translation>%1 points  %2 (%3, %4 au total)</translation>
    </message>
    <message>
        <source>PNG picture (*.png)</source>
        <translation>Image PNG (*.png)</translation>
    </message>
    <message>
        <source>PDF document (*.pdf)</source>
        <translation>Document PDF (*.pdf)</translation>
    </message>
    <message>
        <source>Save Chart</source>
        <translation>Enregistrer le graphique</translation>
    </message>
    <message>
        <source>The chart could not be saved.<byte value="xd"/></source>
        <translation>Le graphique n&apos;a pas pu être enregistré.<byte value="xd"/></translation>
    </message>
    <message>
        <source>tied %1</source>
        <translation>%1 ex æquo</translation>
    </message>
    <message>
        <source>entry</source>
        <translation>entrée</translation>
    </message>
    <message>
        <source>Reading the season history of %1 was stopped.</source>
        <translation>La lecture de l&apos;historique de la saison de %1 a été arrêtée.</translation>
    </message>
</context>
<context>
    <name>ImportCore</name>
    <message>
        <source>Line %1: each line holds two quoted names, the pool&apos;s and the source&apos;s, separated by a comma (%2)</source>
        <translation>Ligne %1 : chaque ligne contient deux noms entre guillemets, celui du pool et celui de la source, séparés par une virgule (%2)</translation>
    </message>
    <message>
        <source>The file is empty: it holds no header line.</source>
        <translation>Le fichier est vide : il ne contient aucune ligne d&apos;en-tête.</translation>
    </message>
    <message>
        <source>The quote opened on line %1 is never closed.</source>
        <translation>Le guillemet ouvert à la ligne %1 n&apos;est jamais fermé.</translation>
    </message>
    <message>
        <source>Line %1 holds a NUL character: this is not a text file.</source>
        <translation>La ligne %1 contient un caractère NUL : ce n&apos;est pas un fichier texte.</translation>
    </message>
    <message>
        <source>the answer takes more than %1 pages.</source>
        <translation>la réponse dépasse %1 pages.</translation>
    </message>
    <message>
        <source>the page is not the service&apos;s answer (an object with a &quot;data&quot; list and a whole &quot;total&quot;).</source>
        <translation>la page n&apos;est pas la réponse du service (un objet avec une liste « data » et un « total » entier).</translation>
    </message>
    <message>
        <source>the answer says it holds %1 rows, more than the %2 of any season.</source>
        <translation>la réponse annonce %1 lignes, plus que les %2 de n&apos;importe quelle saison.</translation>
    </message>
    <message>
        <source>the answer&apos;s total changed while it was read: %1 on the first page, %2 now.</source>
        <translation>le total de la réponse a changé pendant sa lecture : %1 à la première page, %2 maintenant.</translation>
    </message>
    <message>
        <source>the page is empty after %1 of the %2 rows.</source>
        <translation>la page est vide après %1 des %2 lignes.</translation>
    </message>
    <message>
        <source>the answer holds more rows than its total of %1.</source>
        <translation>la réponse contient plus de lignes que son total de %1.</translation>
    </message>
    <message>
        <source>item %1 has no seasonId, so its season is not known.</source>
        <translation>l&apos;élément %1 n&apos;a pas de seasonId : sa saison est inconnue.</translation>
    </message>
    <message>
        <source>item %1 is of season %2, not %3.</source>
        <translation>l&apos;élément %1 est de la saison %2, pas %3.</translation>
    </message>
    <message>
        <source>item %1 has no playerId.</source>
        <translation>l&apos;élément %1 n&apos;a pas de playerId.</translation>
    </message>
    <message>
        <source>player %1 came twice, on page %2 and on page %3.</source>
        <translation>le joueur %1 est venu deux fois, à la page %2 et à la page %3.</translation>
    </message>
    <message>
        <source>The download was stopped.</source>
        <translation>Le téléchargement a été arrêté.</translation>
    </message>
    <message>
        <source>it could not be fetched%1: %2</source>
        <translation>elle n&apos;a pas pu être téléchargée%1 : %2</translation>
    </message>
    <message>
        <source>the site asks to wait %1 seconds before trying again (%2), longer than the %3 seconds waited.</source>
        <translation>le site demande d&apos;attendre %1 secondes avant de réessayer (%2), plus que les %3 secondes d&apos;attente permises.</translation>
    </message>
    <message>
        <source>the whole answer did not come within %1 seconds, so nothing was read.</source>
        <translation>la réponse complète n&apos;est pas arrivée en %1 secondes : rien n&apos;a été lu.</translation>
    </message>
    <message>
        <source>too many parts</source>
        <translation>trop de parties</translation>
    </message>
    <message>
        <source>the games are regular or playoffs</source>
        <translation>les matchs sont regular ou playoffs</translation>
    </message>
    <message>
        <source>the season is two years in a row, as 2026-2027</source>
        <translation>la saison est faite de deux années qui se suivent, comme 2026-2027</translation>
    </message>
    <message>
        <source>The league&apos;s address %1 %2</source>
        <translation>L&apos;adresse de la ligue %1 %2</translation>
    </message>
    <message>
        <source>Goalies: page %1 of %2</source>
        <translation>Gardiens : page %1 sur %2</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Page %1 sur %2</translation>
    </message>
    <message>
        <source>The pool has goalies, but the league&apos;s address holds no &quot;skater&quot; to make the goalie report&apos;s address from, so nothing was read.</source>
        <translation>Le pool compte des gardiens, mais l&apos;adresse de la ligue ne contient pas « skater » pour en tirer l&apos;adresse du rapport des gardiens : rien n&apos;a été lu.</translation>
    </message>
    <message>
        <source>This program was built without network support, so the league&apos;s statistics cannot be fetched.</source>
        <translation>Ce programme a été compilé sans le réseau : les statistiques de la ligue ne peuvent pas être téléchargées.</translation>
    </message>
    <message>
        <source>A name is not UTF-8 text.</source>
        <translation>Un nom n&apos;est pas du texte UTF-8.</translation>
    </message>
    <message>
        <source>The record names no pool player.</source>
        <translation>L&apos;enregistrement ne nomme aucun joueur du pool.</translation>
    </message>
    <message>
        <source>The player id &quot;%1&quot; is not a number.</source>
        <translation>L&apos;identifiant de joueur « %1 » n&apos;est pas un nombre.</translation>
    </message>
    <message>
        <source>The damaged file could not be kept aside as %1: %2</source>
        <translation>Le fichier endommagé n&apos;a pas pu être mis de côté sous le nom %1 : %2</translation>
    </message>
    <message>
        <source>goals plus assists (%1) is above 32767</source>
        <translation>les buts plus les passes (%1) dépassent 32767</translation>
    </message>
    <message>
        <source>goals plus assists (%1) is below -32768</source>
        <translation>les buts plus les passes (%1) sont sous -32768</translation>
    </message>
    <message>
        <source>the name %1 holds nothing the pool can store</source>
        <translation>le nom %1 ne contient rien que le pool puisse garder</translation>
    </message>
    <message>
        <source>a tab</source>
        <translation>une tabulation</translation>
    </message>
    <message>
        <source>The header, on line %1, read with %2 between columns: %3</source>
        <translation>L&apos;en-tête, à la ligne %1, lu avec %2 entre les colonnes : %3</translation>
    </message>
    <message>
        <source>name column (Player, Name, Player Name or Skater; or First Name and Last Name)</source>
        <translation>colonne de nom (Player, Name, Player Name ou Skater; ou First Name et Last Name)</translation>
    </message>
    <message>
        <source>games column (GP, Games or Games Played)</source>
        <translation>colonne de matchs (GP, Games ou Games Played)</translation>
    </message>
    <message>
        <source>goals column (G or Goals)</source>
        <translation>colonne de buts (G ou Goals)</translation>
    </message>
    <message>
        <source>assists column (A or Assists)</source>
        <translation>colonne de passes (A ou Assists)</translation>
    </message>
    <message>
        <source>The file has no %1, so nothing was read.<byte value="xd"/>%2</source>
        <translation>Le fichier n&apos;a pas de %1 : rien n&apos;a été lu.<byte value="xd"/>%2</translation>
    </message>
    <message>
        <source>The JSON cannot be read: %1 on line %2.</source>
        <translation>Le JSON ne peut pas être lu : %1 à la ligne %2.</translation>
    </message>
    <message>
        <source>The JSON holds no list of players: neither an array nor an object whose &quot;data&quot; or &quot;skaters&quot; is one.</source>
        <translation>Le JSON ne contient aucune liste de joueurs : ni un tableau, ni un objet dont « data » ou « skaters » en est un.</translation>
    </message>
    <message>
        <source>The JSON says it holds %1 players (&quot;total&quot;) but lists %2: it is not the whole answer, so nothing was read.</source>
        <translation>Le JSON annonce %1 joueurs (« total ») mais en énumère %2 : ce n&apos;est pas la réponse complète, donc rien n&apos;a été lu.</translation>
    </message>
    <message>
        <source>the element is not an object</source>
        <translation>l&apos;élément n&apos;est pas un objet</translation>
    </message>
    <message>
        <source>no name (skaterFullName, goalieFullName, firstName or lastName)</source>
        <translation>aucun nom (skaterFullName, goalieFullName, firstName ou lastName)</translation>
    </message>
    <message>
        <source>This is not a file but a pipe or a device.</source>
        <translation>Ce n&apos;est pas un fichier, mais un tube ou un périphérique.</translation>
    </message>
    <message>
        <source>The file is larger than %1 MB: far larger than any statistics source, so it was not read.</source>
        <translation>Le fichier dépasse %1 Mo : bien plus que toute source de statistiques, il n&apos;a donc pas été lu.</translation>
    </message>
    <message>
        <source>This program was built without network support, so the address cannot be fetched.</source>
        <translation>Ce programme a été compilé sans le réseau : l&apos;adresse ne peut pas être téléchargée.</translation>
    </message>
    <message>
        <source>The address could not be fetched: %1</source>
        <translation>L&apos;adresse n&apos;a pas pu être téléchargée : %1</translation>
    </message>
    <message>
        <source>The page is larger than %1 MB, far larger than any statistics source.</source>
        <translation>La page dépasse %1 Mo, bien plus que toute source de statistiques.</translation>
    </message>
</context>
<context>
    <name>ImportSession</name>
    <message>
        <source>Player</source>
        <translation>Joueur</translation>
    </message>
    <message>
        <source>Team</source>
        <translation>Équipe</translation>
    </message>
    <message>
        <source>G</source>
        <translation>B</translation>
    </message>
    <message>
        <source>A</source>
        <translation>A</translation>
    </message>
    <message>
        <source>GP</source>
        <translation>PJ</translation>
    </message>
    <message>
        <source>P</source>
        <translation>PTS</translation>
    </message>
    <message>
        <source>New G</source>
        <translation>Nouv. B</translation>
    </message>
    <message>
        <source>New A</source>
        <translation>Nouv. A</translation>
    </message>
    <message>
        <source>New GP</source>
        <translation>Nouv. PJ</translation>
    </message>
    <message>
        <source>New P</source>
        <translation>Nouv. PTS</translation>
    </message>
    <message>
        <source>Source row</source>
        <translation>Ligne de la source</translation>
    </message>
    <message>
        <source>How it matched</source>
        <translation>Correspondance</translation>
    </message>
    <message>
        <source>%1 %2: %3</source>
        <translation>%1 %2 : %3</translation>
    </message>
    <message>
        <source>not found</source>
        <translation>introuvable</translation>
    </message>
    <message>
        <source>ambiguous: %1 rows</source>
        <translation>ambigu : %1 lignes</translation>
    </message>
    <message>
        <source>chosen</source>
        <translation>choisi</translation>
    </message>
    <message>
        <source>id; DECREASE</source>
        <translation>id; BAISSE</translation>
    </message>
    <message>
        <source>; DECREASE</source>
        <translation>; BAISSE</translation>
    </message>
    <message>
        <source>item</source>
        <translation>élément</translation>
    </message>
    <message>
        <source>line</source>
        <translation>ligne</translation>
    </message>
    <message>
        <source>%1 %2 %3 %4 %5 %6 GP %7 G %8 A</source>
        <translation>%1 %2 %3 %4 %5 %6 PJ %7 B %8 A</translation>
    </message>
    <message>
        <source>%1 rows from %2 %3</source>
        <translation>%1 lignes sur %2 %3</translation>
    </message>
    <message>
        <source>page</source>
        <translation>page</translation>
    </message>
    <message>
        <source>pages</source>
        <translation>pages</translation>
    </message>
    <message>
        <source>%1 rows read</source>
        <translation>%1 lignes lues</translation>
    </message>
    <message>
        <source>%1 players: %2 matched, %3 not found, %4 ambiguous, %5 decreasing  -  %6, %7 refused</source>
        <translation>%1 joueurs : %2 trouvés, %3 introuvables, %4 ambigus, %5 en baisse  -  %6, %7 refusées</translation>
    </message>
    <message>
        <source>Nothing to apply: the source holds no row that can be used, so the pool stays as it is.</source>
        <translation>Rien à appliquer : la source ne contient aucune ligne utilisable, le pool reste tel quel.</translation>
    </message>
    <message>
        <source>Nothing to apply: no player of the pool is in the source (is it the right one?), so the pool stays as it is.</source>
        <translation>Rien à appliquer : aucun joueur du pool ne figure dans la source (est-ce la bonne?), le pool reste tel quel.</translation>
    </message>
    <message>
        <source>past 16 bits</source>
        <translation>au-delà de 16 bits</translation>
    </message>
</context>
<context>
    <name>ImportSummary</name>
    <message>
        <source>%1 player updated</source>
        <translation>%1 joueur mis à jour</translation>
    </message>
    <message>
        <source>%1 players updated</source>
        <translation>%1 joueurs mis à jour</translation>
    </message>
    <message>
        <source>, %1 not found: %2</source>
        <translation>, %1 introuvables : %2</translation>
    </message>
    <message>
        <source>, %1 ambiguous: %2</source>
        <translation>, %1 ambigus : %2</translation>
    </message>
    <message>
        <source>New team codes added to the end of %1, so the manual update asks for their players: %2.</source>
        <translation>Nouveaux codes d&apos;équipe ajoutés à la fin de %1, pour que la mise à jour manuelle demande leurs joueurs : %2.</translation>
    </message>
    <message>
        <source>%1 chosen name remembered in %2 for the next import.</source>
        <translation>%1 nom choisi retenu dans %2 pour la prochaine importation.</translation>
    </message>
    <message>
        <source>%1 chosen names remembered in %2 for the next import.</source>
        <translation>%1 noms choisis retenus dans %2 pour la prochaine importation.</translation>
    </message>
    <message>
        <source>parsed.txt now holds %1 players and parspik.txt %2.</source>
        <translation>parsed.txt contient maintenant %1 joueurs et parspik.txt %2.</translation>
    </message>
</context>
<context>
    <name>ImportWindow</name>
    <message>
        <source>Import Statistics</source>
        <translation>Importer des statistiques</translation>
    </message>
    <message>
        <source>No row of the source has this name. Press Enter to choose one, or leave the player as he is.</source>
        <translation>Aucune ligne de la source ne porte ce nom. Appuyez sur Entrée pour en choisir une, ou laissez le joueur tel quel.</translation>
    </message>
    <message>
        <source>Several rows fit. Press Enter to choose one.</source>
        <translation>Plusieurs lignes conviennent. Appuyez sur Entrée pour en choisir une.</translation>
    </message>
    <message>
        <source>The source gives fewer goals, assists or games than the pool holds.</source>
        <translation>La source donne moins de buts, de passes ou de matchs que le pool n&apos;en contient.</translation>
    </message>
    <message>
        <source>&amp;League statistics:</source>
        <translation>Statistiques de la &amp;ligue :</translation>
    </message>
    <message>
        <source>Season</source>
        <translation>Saison</translation>
    </message>
    <message>
        <source>Games</source>
        <translation>Matchs</translation>
    </message>
    <message>
        <source>Regular season</source>
        <translation>Saison régulière</translation>
    </message>
    <message>
        <source>Playoffs</source>
        <translation>Séries éliminatoires</translation>
    </message>
    <message>
        <source>League Se&amp;ttings...</source>
        <translation>&amp;Paramètres de la ligue…</translation>
    </message>
    <message>
        <source>The address of the league&apos;s statistics service</source>
        <translation>L&apos;adresse du service de statistiques de la ligue</translation>
    </message>
    <message>
        <source>&amp;File or address:</source>
        <translation>&amp;Fichier ou adresse :</translation>
    </message>
    <message>
        <source>Source: a file or an http/https address</source>
        <translation>Source : un fichier ou une adresse http/https</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Parcourir…</translation>
    </message>
    <message>
        <source>&amp;Preview</source>
        <translation>&amp;Aperçu</translation>
    </message>
    <message>
        <source>Choose the league&apos;s statistics of a season, or a CSV or JSON file of this season&apos;s statistics or its address, then Preview.</source>
        <translation>Choisissez les statistiques d&apos;une saison de la ligue, ou un fichier CSV ou JSON des statistiques de cette saison ou son adresse, puis Aperçu.</translation>
    </message>
    <message>
        <source>Pages of the league&apos;s answer</source>
        <translation>Pages de la réponse de la ligue</translation>
    </message>
    <message>
        <source>Preview: each player of the pool and his source row</source>
        <translation>Aperçu : chaque joueur du pool et sa ligne dans la source</translation>
    </message>
    <message>
        <source>Refused rows</source>
        <translation>Lignes refusées</translation>
    </message>
    <message>
        <source>Also &amp;write parsed.txt and parspik.txt from this source (for Create New Pickfile and Internet Update)</source>
        <translation>&amp;Écrire aussi parsed.txt et parspik.txt à partir de cette source (pour la création du fichier de choix et la mise à jour Internet)</translation>
    </message>
    <message>
        <source>C&amp;hoose Row...</source>
        <translation>C&amp;hoisir la ligne…</translation>
    </message>
    <message>
        <source>&amp;Apply</source>
        <translation>A&amp;ppliquer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Statistics (*.csv *.json *.txt);;All files (*)</source>
        <translation>Statistiques (*.csv *.json *.txt);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Choose a statistics file first, or type its address.</source>
        <translation>Choisissez d&apos;abord un fichier de statistiques, ou tapez son adresse.</translation>
    </message>
    <message>
        <source>Asking the league for the first page...</source>
        <translation>Demande de la première page à la ligue…</translation>
    </message>
    <message>
        <source>The statistics could not be read, so nothing was changed.<byte value="xd"/></source>
        <translation>Les statistiques n&apos;ont pas pu être lues : rien n&apos;a été modifié.<byte value="xd"/></translation>
    </message>
    <message>
        <source>&amp;Refused rows (%1), not used for any player:</source>
        <translation>Lignes &amp;refusées (%1), utilisées pour aucun joueur :</translation>
    </message>
    <message>
        <source>The pool has changed since the preview was made. Look at the new preview, then Apply again.</source>
        <translation>Le pool a changé depuis l&apos;aperçu. Examinez le nouvel aperçu, puis appliquez de nouveau.</translation>
    </message>
    <message>
        <source>%1 from %2 to %3</source>
        <translation>%1 de %2 à %3</translation>
    </message>
    <message>
        <source>goals</source>
        <translation>buts</translation>
    </message>
    <message>
        <source>assists</source>
        <translation>passes</translation>
    </message>
    <message>
        <source>games</source>
        <translation>matchs</translation>
    </message>
    <message>
        <source>%1 of the matched players would have fewer goals, assists or games than the pool holds now:<byte value="xd"/>%2<byte value="xd"/><byte value="xd"/>Apply the import all the same?</source>
        <translation>%1 des joueurs trouvés auraient moins de buts, de passes ou de matchs que le pool n&apos;en contient maintenant :<byte value="xd"/>%2<byte value="xd"/><byte value="xd"/>Appliquer l&apos;importation quand même?</translation>
    </message>
    <message>
        <source>The import could not be applied; the pool files were not changed.<byte value="xd"/></source>
        <translation>L&apos;importation n&apos;a pas pu être appliquée; les fichiers du pool n&apos;ont pas été modifiés.<byte value="xd"/></translation>
    </message>
    <message>
        <source>The choice of source could not be kept for the next import.<byte value="xd"/></source>
        <translation>Le choix de la source n&apos;a pas pu être conservé pour la prochaine importation.<byte value="xd"/></translation>
    </message>
    <message>
        <source>The address of the league&apos;s statistics service (https):</source>
        <translation>L&apos;adresse du service de statistiques de la ligue (https) :</translation>
    </message>
    <message>
        <source>League Settings</source>
        <translation>Paramètres de la ligue</translation>
    </message>
    <message>
        <source>wins</source>
        <translation>victoires</translation>
    </message>
    <message>
        <source>shutouts</source>
        <translation>blanchissages</translation>
    </message>
    <message>
        <source>OT losses</source>
        <translation>défaites en prolongation</translation>
    </message>
    <message>
        <source>%1 or %2</source>
        <translation>%1 ou %2</translation>
    </message>
    <message>
        <source>The source gives fewer %1 than the pool holds.</source>
        <translation>La source donne moins de %1 que le pool n&apos;en compte.</translation>
    </message>
    <message>
        <source>row</source>
        <translation>ligne</translation>
    </message>
    <message>
        <source>Reading %1 was stopped; nothing was changed.</source>
        <translation>La lecture de %1 a été arrêtée; rien n&apos;a changé.</translation>
    </message>
    <message>
        <source>%1 of the matched players would have fewer %2 than the pool holds now:<byte value="xd"/>%3<byte value="xd"/><byte value="xd"/>Apply the import all the same?</source>
        <translation>%1 des joueurs associés auraient moins de %2 que le pool n&apos;en compte maintenant :<byte value="xd"/>%3<byte value="xd"/><byte value="xd"/>Appliquer l&apos;importation quand même?</translation>
    </message>
</context>
<context>
    <name>MailCore</name>
    <message>
        <source>holds a line break</source>
        <translation>contient un saut de ligne</translation>
    </message>
    <message>
        <source>is longer than 254 bytes</source>
        <translation>dépasse 254 octets</translation>
    </message>
    <message>
        <source>has no @</source>
        <translation>n&apos;a pas de @</translation>
    </message>
    <message>
        <source>has nothing before the @</source>
        <translation>n&apos;a rien avant le @</translation>
    </message>
    <message>
        <source>has more than 64 characters before the @</source>
        <translation>a plus de 64 caractères avant le @</translation>
    </message>
    <message>
        <source>has a dot at the start, at the end or twice before the @</source>
        <translation>a un point au début, à la fin ou deux de suite avant le @</translation>
    </message>
    <message>
        <source>has no domain after the @</source>
        <translation>n&apos;a pas de domaine après le @</translation>
    </message>
    <message>
        <source>has a domain longer than 253 characters</source>
        <translation>a un domaine de plus de 253 caractères</translation>
    </message>
    <message>
        <source>has an empty part in its domain</source>
        <translation>a une partie vide dans son domaine</translation>
    </message>
    <message>
        <source>has a domain part longer than 63 characters</source>
        <translation>a une partie de domaine de plus de 63 caractères</translation>
    </message>
    <message>
        <source>has a domain part that starts or ends with -</source>
        <translation>a une partie de domaine qui commence ou finit par -</translation>
    </message>
    <message>
        <source>has a domain that is not plain ASCII (write it in its xn-- form)</source>
        <translation>a un domaine qui n&apos;est pas en ASCII simple (écrivez-le sous sa forme xn--)</translation>
    </message>
    <message>
        <source>holds a double quote</source>
        <translation>contient un guillemet droit double</translation>
    </message>
    <message>
        <source>holds a control character</source>
        <translation>contient un caractère de contrôle</translation>
    </message>
    <message>
        <source>The client&apos;s name or picks cannot be a pool&apos;s (a character Latin-1 lacks).</source>
        <translation>Le nom ou les choix du participant ne peuvent pas être ceux d&apos;un pool (un caractère absent du Latin-1).</translation>
    </message>
    <message>
        <source>The file has no Client column.</source>
        <translation>Le fichier n&apos;a pas de colonne Client.</translation>
    </message>
    <message>
        <source>a cell holds a line break.</source>
        <translation>une cellule contient un saut de ligne.</translation>
    </message>
    <message>
        <source>holds &quot;%1&quot; before the @ (one plain address: no name, quote, comment or space)</source>
        <translation>contient « %1 » avant le @ (une adresse simple : ni nom, ni guillemet, ni commentaire, ni espace)</translation>
    </message>
    <message>
        <source>holds &quot;%1&quot; in its domain</source>
        <translation>contient « %1 » dans son domaine</translation>
    </message>
    <message>
        <source>The address &quot;%1&quot; %2.</source>
        <translation>L&apos;adresse « %1 » %2.</translation>
    </message>
    <message>
        <source>The display name %1.</source>
        <translation>Le nom affiché %1.</translation>
    </message>
    <message>
        <source>the client &quot;%1&quot; is not in the pool.</source>
        <translation>le participant « %1 » n&apos;est pas dans le pool.</translation>
    </message>
    <message>
        <source>the client &quot;%1&quot; is not in the pool with those picks.</source>
        <translation>le participant « %1 » n&apos;est pas dans le pool avec ces choix.</translation>
    </message>
    <message>
        <source>two clients are named &quot;%1&quot;; give the row its Picks.</source>
        <translation>deux participants s&apos;appellent « %1 »; donnez à la ligne ses choix (Picks).</translation>
    </message>
    <message>
        <source>the client &quot;%1&quot; has more rows than the pool has such clients.</source>
        <translation>le participant « %1 » a plus de lignes que le pool n&apos;a de participants de ce nom.</translation>
    </message>
    <message>
        <source>the address &quot;%1&quot; %2.</source>
        <translation>l&apos;adresse « %1 » %2.</translation>
    </message>
    <message>
        <source>the display name %1.</source>
        <translation>le nom affiché %1.</translation>
    </message>
</context>
<context>
    <name>MailRun</name>
    <message>
        <source> and %1 more</source>
        <translation> et %1 autres</translation>
    </message>
    <message>
        <source>the standings are being mailed by another program (%1)</source>
        <translation>le classement est en cours d&apos;envoi par un autre programme (%1)</translation>
    </message>
    <message>
        <source>no failed message to send again</source>
        <translation>aucun message en échec à renvoyer</translation>
    </message>
    <message>
        <source>no participant has an address to mail</source>
        <translation>aucun participant n&apos;a d&apos;adresse de courriel</translation>
    </message>
    <message>
        <source>would mail 1 participant</source>
        <translation>enverrait un courriel à 1 participant</translation>
    </message>
    <message>
        <source>would mail %1 participants</source>
        <translation>enverrait un courriel à %1 participants</translation>
    </message>
    <message>
        <source>1 participant mailed</source>
        <translation>courriel envoyé à 1 participant</translation>
    </message>
    <message>
        <source>%1 participants mailed</source>
        <translation>courriel envoyé à %1 participants</translation>
    </message>
    <message>
        <source>%1 of %2 participants mailed; not sent: %3</source>
        <translation>courriel envoyé à %1 participants sur %2; non envoyé : %3</translation>
    </message>
    <message>
        <source>[notify] mail &quot;%1&quot; is not one plain address</source>
        <translation>[notify] mail « %1 » n&apos;est pas une adresse simple</translation>
    </message>
</context>
<context>
    <name>MailSetup</name>
    <message>
        <source>No mail server is set: [mail] server (%1).</source>
        <translation>Aucun serveur de courriel n&apos;est défini : [mail] server (%1).</translation>
    </message>
    <message>
        <source>[mail] port must be 1 to 65535 (%1).</source>
        <translation>[mail] port doit être de 1 à 65535 (%1).</translation>
    </message>
    <message>
        <source>[mail] security must be &quot;starttls&quot;, &quot;tls&quot; or &quot;none&quot; (%1).</source>
        <translation>[mail] security doit être « starttls », « tls » ou « none » (%1).</translation>
    </message>
    <message>
        <source>[mail] security = &quot;none&quot; would send the password and every mail in plain text; it is allowed only to this machine (127.0.0.1, ::1, localhost). Use &quot;starttls&quot; or &quot;tls&quot; (%1).</source>
        <translation>[mail] security = « none » enverrait le mot de passe et chaque courriel en clair; ce n&apos;est permis que vers cette machine (127.0.0.1, ::1, localhost). Utilisez « starttls » ou « tls » (%1).</translation>
    </message>
    <message>
        <source>No address to send from: set [mail] from (%1).</source>
        <translation>Aucune adresse d&apos;expédition : définissez [mail] from (%1).</translation>
    </message>
    <message>
        <source>[mail] user &quot;%1&quot; is not one plain address: it %2 (%3).</source>
        <translation>[mail] user « %1 » n&apos;est pas une adresse simple : elle %2 (%3).</translation>
    </message>
    <message>
        <source>[mail] from &quot;%1&quot; is not one plain address: it %2 (%3).</source>
        <translation>[mail] from « %1 » n&apos;est pas une adresse simple : elle %2 (%3).</translation>
    </message>
    <message>
        <source>[mail] reply-to &quot;%1&quot; is not one plain address: it %2 (%3).</source>
        <translation>[mail] reply-to « %1 » n&apos;est pas une adresse simple : elle %2 (%3).</translation>
    </message>
    <message>
        <source>[mail] page-url must be an http or https address (%1).</source>
        <translation>[mail] page-url doit être une adresse http ou https (%1).</translation>
    </message>
    <message>
        <source>[mail] page-url must not hold a user or password (%1).</source>
        <translation>[mail] page-url ne doit contenir ni utilisateur ni mot de passe (%1).</translation>
    </message>
    <message>
        <source>[mail] server or user holds a character it cannot (%1).</source>
        <translation>[mail] server ou user contient un caractère interdit (%1).</translation>
    </message>
</context>
<context>
    <name>Main</name>
    <message>
        <source>Rinkbook could not set up its folder.<byte value="xd"/></source>
        <translation>Rinkbook n&apos;a pas pu préparer son dossier.<byte value="xd"/></translation>
    </message>
</context>
<context>
    <name>MatchWord</name>
    <message>
        <source>alias</source>
        <translation>alias</translation>
    </message>
    <message>
        <source>id</source>
        <translation>id</translation>
    </message>
    <message>
        <source>exact</source>
        <translation>exact</translation>
    </message>
    <message>
        <source>first ten</source>
        <translation>dix premières lettres</translation>
    </message>
    <message>
        <source>chosen</source>
        <translation>choisi</translation>
    </message>
    <message>
        <source>only</source>
        <translation>seul</translation>
    </message>
    <message>
        <source>total</source>
        <translation>total</translation>
    </message>
    <message>
        <source>team</source>
        <translation>équipe</translation>
    </message>
    <message>
        <source>position</source>
        <translation>position</translation>
    </message>
</context>
<context>
    <name>NewSeason</name>
    <message>
        <source>%1 (%2) and %3 (%4) would be one player of the pool: the pool keeps the first 17 characters of a name (%5), and updates both by it. Only one of them can be in the boxes.</source>
        <translation>%1 (%2) et %3 (%4) seraient un seul joueur du pool : le pool garde les 17 premiers caractères d&apos;un nom (%5) et met les deux à jour par ce nom. Un seul des deux peut figurer dans les groupes.</translation>
    </message>
</context>
<context>
    <name>NewSeasonCore</name>
    <message>
        <source>Box %1 holds seven players already: remove one first.</source>
        <translation>Le groupe %1 contient déjà sept joueurs : retirez-en un d&apos;abord.</translation>
    </message>
    <message>
        <source>line %1: %2 is in box %3 already (line %4): a player can be in one box only</source>
        <translation>ligne %1 : %2 est déjà dans le groupe %3 (ligne %4) : un joueur ne peut être que dans un seul groupe</translation>
    </message>
    <message>
        <source>line %1: box %2 has more than 7 players</source>
        <translation>ligne %1 : le groupe %2 a plus de 7 joueurs</translation>
    </message>
    <message>
        <source>line %1: %2</source>
        <translation>ligne %1 : %2</translation>
    </message>
    <message>
        <source>box %1 has %2 players, not 7</source>
        <translation>le groupe %1 a %2 joueurs, pas 7</translation>
    </message>
    <message>
        <source>line %1, box %2: %3</source>
        <translation>ligne %1, groupe %2 : %3</translation>
    </message>
    <message>
        <source>the file has %1 rows of players, not 7</source>
        <translation>le fichier a %1 lignes de joueurs, pas 7</translation>
    </message>
    <message>
        <source>The file has neither the columns &quot;Box 1&quot; to &quot;Box 14&quot; nor the columns &quot;Box&quot; and &quot;Player&quot;.</source>
        <translation>Le fichier n&apos;a ni les colonnes « Box 1 » à « Box 14 », ni les colonnes « Box » et « Player ».</translation>
    </message>
    <message>
        <source>line %1: the box &quot;%2&quot; is not a number from 1 to 14</source>
        <translation>ligne %1 : le groupe « %2 » n&apos;est pas un nombre de 1 à 14</translation>
    </message>
    <message>
        <source>line %1: no player</source>
        <translation>ligne %1 : aucun joueur</translation>
    </message>
    <message>
        <source>the file has %1 rows of players, not 98</source>
        <translation>le fichier a %1 lignes de joueurs, pas 98</translation>
    </message>
    <message>
        <source>box %1 is left empty</source>
        <translation>le groupe %1 est laissé vide</translation>
    </message>
    <message>
        <source>box %1 has no player %2</source>
        <translation>le groupe %1 n&apos;a pas de joueur %2</translation>
    </message>
    <message>
        <source>box %1: &quot;%2&quot; is not one of its players</source>
        <translation>groupe %1 : « %2 » n&apos;est pas un de ses joueurs</translation>
    </message>
    <message>
        <source>box %1: &quot;%2&quot; could be %3 of its players</source>
        <translation>groupe %1 : « %2 » pourrait être %3 de ses joueurs</translation>
    </message>
    <message>
        <source>no name</source>
        <translation>aucun nom</translation>
    </message>
    <message>
        <source>the address &quot;%1&quot; %2</source>
        <translation>l&apos;adresse « %1 » %2</translation>
    </message>
    <message>
        <source>the display name %1</source>
        <translation>le nom affiché %1</translation>
    </message>
    <message>
        <source>Paid &quot;%1&quot; is neither yes nor no</source>
        <translation>Paid « %1 » n&apos;est ni yes ni no</translation>
    </message>
    <message>
        <source>line %1: &quot;%2&quot; is kept as &quot;%3&quot; (16 characters)</source>
        <translation>ligne %1 : « %2 » est gardé sous la forme « %3 » (16 caractères)</translation>
    </message>
    <message>
        <source>the name %1 is used by more than one participant</source>
        <translation>le nom %1 est porté par plus d&apos;un participant</translation>
    </message>
    <message>
        <source>The header has no column %1.</source>
        <translation>L&apos;en-tête n&apos;a pas de colonne %1.</translation>
    </message>
    <message>
        <source>The participant %1 on line %2 cannot be taken: %3</source>
        <translation>Le participant %1 de la ligne %2 ne peut pas être retenu : %3</translation>
    </message>
    <message>
        <source>a pick or the name is missing.</source>
        <translation>un choix ou le nom manque.</translation>
    </message>
</context>
<context>
    <name>NewSeasonWindow</name>
    <message>
        <source>New Season</source>
        <translation>Nouvelle saison</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Toutes</translation>
    </message>
    <message>
        <source>&amp;Write</source>
        <translation>É&amp;crire</translation>
    </message>
    <message>
        <source>&amp;Next &gt;</source>
        <translation>&amp;Suivant &gt;</translation>
    </message>
    <message>
        <source>&lt; &amp;Back</source>
        <translation>&lt; &amp;Précédent</translation>
    </message>
    <message>
        <source>Players</source>
        <translation>Joueurs</translation>
    </message>
    <message>
        <source>This season&apos;s players, from a statistics source as the import reads it (a CSV or JSON file, or an address).</source>
        <translation>Les joueurs de cette saison, tirés d&apos;une source de statistiques comme l&apos;importation la lit (un fichier CSV ou JSON, ou une adresse).</translation>
    </message>
    <message>
        <source>&amp;Browse...</source>
        <translation>&amp;Parcourir…</translation>
    </message>
    <message>
        <source>&amp;Read</source>
        <translation>&amp;Lire</translation>
    </message>
    <message>
        <source>&amp;Source:</source>
        <translation>&amp;Source :</translation>
    </message>
    <message>
        <source>League service &amp;address (for the source league or league:2026-2027):</source>
        <translation>&amp;Adresse du service de la ligue (pour la source league ou league:2026-2027) :</translation>
    </message>
    <message>
        <source>Choose this season&apos;s statistics (a file, an address, or league for the league&apos;s service), then Read.</source>
        <translation>Choisissez les statistiques de cette saison (un fichier, une adresse, ou league pour le service de la ligue), puis Lire.</translation>
    </message>
    <message>
        <source>&amp;Position:</source>
        <translation>&amp;Position :</translation>
    </message>
    <message>
        <source>&amp;Team:</source>
        <translation>É&amp;quipe :</translation>
    </message>
    <message>
        <source>S&amp;earch name:</source>
        <translation>&amp;Chercher un nom :</translation>
    </message>
    <message>
        <source>Statistics (*.csv *.json *.txt)|*.csv;*.json;*.txt</source>
        <translation>Statistiques (*.csv *.json *.txt)|*.csv;*.json;*.txt</translation>
    </message>
    <message>
        <source>The source could not be read; nothing changed.<byte value="xd"/></source>
        <translation>La source n&apos;a pas pu être lue; rien n&apos;a changé.<byte value="xd"/></translation>
    </message>
    <message>
        <source>Reading another source empties the boxes laid out so far.<byte value="xd"/>Read it?</source>
        <translation>Lire une autre source vide les groupes déjà formés.<byte value="xd"/>La lire?</translation>
    </message>
    <message>
        <source>%1 players read from %2</source>
        <translation>%1 joueurs lus dans %2</translation>
    </message>
    <message>
        <source> (%1 rows refused: %2)</source>
        <translation> (%1 lignes refusées : %2)</translation>
    </message>
    <message>
        <source>: fewer than the 98 that 14 boxes of seven need.</source>
        <translation> : moins que les 98 qu&apos;il faut pour 14 groupes de sept.</translation>
    </message>
    <message>
        <source>Boxes</source>
        <translation>Groupes</translation>
    </message>
    <message>
        <source>14 boxes of seven players of like strength: add the chosen player (Enter, the button or a drag), or let Fill by points propose tiers.</source>
        <translation>14 groupes de sept joueurs de même force : ajoutez le joueur choisi (Entrée, le bouton ou un glisser), ou laissez Remplir selon les points proposer des niveaux.</translation>
    </message>
    <message>
        <source>Box %1</source>
        <translation>Groupe %1</translation>
    </message>
    <message>
        <source>&amp;Add to</source>
        <translation>&amp;Ajouter au</translation>
    </message>
    <message>
        <source>&amp;Fill by points</source>
        <translation>&amp;Remplir selon les points</translation>
    </message>
    <message>
        <source>Fill with position %1</source>
        <translation>Remplir avec la position %1</translation>
    </message>
    <message>
        <source>Empty &amp;All</source>
        <translation>&amp;Tout vider</translation>
    </message>
    <message>
        <source>Players not in a box</source>
        <translation>Joueurs hors groupe</translation>
    </message>
    <message>
        <source>&amp;Remove</source>
        <translation>&amp;Retirer</translation>
    </message>
    <message>
        <source>&amp;Up</source>
        <translation>Mon&amp;ter</translation>
    </message>
    <message>
        <source>&amp;Down</source>
        <translation>&amp;Descendre</translation>
    </message>
    <message>
        <source>&amp;Move to</source>
        <translation>Dé&amp;placer vers</translation>
    </message>
    <message>
        <source>Empty all 14 boxes?</source>
        <translation>Vider les 14 groupes?</translation>
    </message>
    <message>
        <source>The source has %1 players of the positions chosen (%2), fewer than the 98 of 14 boxes.</source>
        <translation>La source compte %1 joueurs aux positions choisies (%2), moins que les 98 de 14 groupes.</translation>
    </message>
    <message>
        <source>Fill by points replaces the boxes laid out so far.<byte value="xd"/>Fill them?</source>
        <translation>Remplir selon les points remplace les groupes déjà formés.<byte value="xd"/>Les remplir?</translation>
    </message>
    <message>
        <source>Box &amp;%1: %2</source>
        <translation>Groupe &amp;%1 : %2</translation>
    </message>
    <message>
        <source>Box %1: %2</source>
        <translation>Groupe %1 : %2</translation>
    </message>
    <message>
        <source>Box %1: %2 players, %3 points in all</source>
        <translation>Groupe %1 : %2 joueurs, %3 points au total</translation>
    </message>
    <message>
        <source>%1 of 98 placed</source>
        <translation>%1 placés sur 98</translation>
    </message>
    <message>
        <source>Participants&apos; picks</source>
        <translation>Choix des participants</translation>
    </message>
    <message>
        <source>Optional: a row a participant, a player from each box (its number 1 to 7 or its name), typed or imported from a spreadsheet&apos;s CSV.</source>
        <translation>Facultatif : une ligne par participant, un joueur de chaque groupe (son numéro de 1 à 7 ou son nom), tapés ou importés du CSV d&apos;un tableur.</translation>
    </message>
    <message>
        <source>&amp;Import CSV...</source>
        <translation>&amp;Importer un CSV…</translation>
    </message>
    <message>
        <source>&amp;Add Participant</source>
        <translation>&amp;Ajouter un participant</translation>
    </message>
    <message>
        <source>&amp;Remove Participant</source>
        <translation>&amp;Retirer le participant</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>Courriel</translation>
    </message>
    <message>
        <source>Display Name</source>
        <translation>Nom affiché</translation>
    </message>
    <message>
        <source>Paid</source>
        <translation>Payé</translation>
    </message>
    <message>
        <source>Re&amp;port:</source>
        <translation>Ra&amp;pport :</translation>
    </message>
    <message>
        <source>CSV (*.csv *.txt)|*.csv;*.txt</source>
        <translation>CSV (*.csv *.txt)|*.csv;*.txt</translation>
    </message>
    <message>
        <source>The participants could not be read; nothing changed.<byte value="xd"/></source>
        <translation>Les participants n&apos;ont pas pu être lus; rien n&apos;a changé.<byte value="xd"/></translation>
    </message>
    <message>
        <source>Kept in the pool as %1</source>
        <translation>Conservé dans le pool sous %1</translation>
    </message>
    <message>
        <source>Row %1 (%2) refused: %3</source>
        <translation>Ligne %1 (%2) refusée : %3</translation>
    </message>
    <message>
        <source>%1 rows refused: correct or remove them</source>
        <translation>%1 lignes refusées : corrigez-les ou retirez-les</translation>
    </message>
    <message>
        <source>%1 participants</source>
        <translation>%1 participants</translation>
    </message>
    <message>
        <source>Review and write</source>
        <translation>Vérifier et écrire</translation>
    </message>
    <message>
        <source>The picks file and the new pool as they will be written. Write puts them all in place at once and opens the pool.</source>
        <translation>Le fichier de choix et le nouveau pool tels qu&apos;ils seront écrits. Écrire les met tous en place d&apos;un coup et ouvre le pool.</translation>
    </message>
    <message>
        <source>&amp;Choose...</source>
        <translation>&amp;Choisir…</translation>
    </message>
    <message>
        <source>New &amp;pool file:</source>
        <translation>Fichier du nouveau &amp;pool :</translation>
    </message>
    <message>
        <source>Review</source>
        <translation>Vérification</translation>
    </message>
    <message>
        <source>Data(*.dat)|*.dat</source>
        <translation>Données(*.dat)|*.dat</translation>
    </message>
    <message>
        <source>Box %1 (%2)</source>
        <translation>Groupe %1 (%2)</translation>
    </message>
    <message>
        <source>%1  cut from %2</source>
        <translation>%1  abrégé de %2</translation>
    </message>
    <message>
        <source>Teams: this season&apos;s codes differ from teams.pik; the pool gets its own team list (NAME.teams): %1</source>
        <translation>Équipes : les codes de cette saison diffèrent de teams.pik; le pool reçoit sa propre liste d&apos;équipes (NOM.teams) : %1</translation>
    </message>
    <message>
        <source>Teams: every code of this season is in teams.pik.</source>
        <translation>Équipes : tous les codes de cette saison sont dans teams.pik.</translation>
    </message>
    <message>
        <source>No participants: the pool starts empty (Append to Pool adds them from pickfile.pik).</source>
        <translation>Aucun participant : le pool commence vide (l&apos;ajout au pool les ajoute à partir de pickfile.pik).</translation>
    </message>
    <message>
        <source>%1 participants:</source>
        <translation>%1 participants :</translation>
    </message>
    <message>
        <source>  paid</source>
        <translation>  payé</translation>
    </message>
    <message>
        <source>An update is waiting for its entries: finish it first, then write the new season.</source>
        <translation>Une mise à jour attend ses saisies : terminez-la d&apos;abord, puis écrivez la nouvelle saison.</translation>
    </message>
    <message>
        <source>%1 exists already.<byte value="xd"/>Replace that pool?</source>
        <translation>%1 existe déjà.<byte value="xd"/>Remplacer ce pool?</translation>
    </message>
    <message>
        <source>Replace pickfile.pik in the program&apos;s directory with these 14 boxes?<byte value="xd"/>Make New Pool, Append to Pool and the submit form use it; the old one is not kept.</source>
        <translation>Remplacer pickfile.pik du dossier du programme par ces 14 groupes?<byte value="xd"/>La création d&apos;un pool, l&apos;ajout au pool et le formulaire de choix l&apos;utilisent; l&apos;ancien n&apos;est pas conservé.</translation>
    </message>
    <message>
        <source>Nothing was written.<byte value="xd"/></source>
        <translation>Rien n&apos;a été écrit.<byte value="xd"/></translation>
    </message>
    <message>
        <source>Source: a file or an address</source>
        <translation>Source : un fichier ou une adresse</translation>
    </message>
    <message>
        <source>&amp;League statistics, season:</source>
        <translation>Statistiques de la &amp;ligue, saison :</translation>
    </message>
    <message>
        <source>League season</source>
        <translation>Saison de la ligue</translation>
    </message>
    <message>
        <source>League games</source>
        <translation>Matchs de la ligue</translation>
    </message>
    <message>
        <source>regular season</source>
        <translation>saison régulière</translation>
    </message>
    <message>
        <source>playoffs</source>
        <translation>séries éliminatoires</translation>
    </message>
    <message>
        <source>Fill by points left out a player whose pool name a stronger one has:</source>
        <translation>Le remplissage selon les points a écarté un joueur dont le nom dans le pool est déjà celui d&apos;un joueur plus fort :</translation>
    </message>
    <message>
        <source>No participant&apos;s picks are entered, and a pool needs at least one client.<byte value="xd"/>Write only the 14 boxes, as pickfile.pik in the program&apos;s directory? The old one is not kept.</source>
        <translation>Aucun choix de participant n&apos;est saisi, et un pool doit compter au moins un participant.<byte value="xd"/>Écrire seulement les 14 groupes, dans pickfile.pik du dossier du programme? L&apos;ancien fichier n&apos;est pas conservé.</translation>
    </message>
    <message>
        <source>pickfile.pik could not be written; nothing changed.<byte value="xd"/></source>
        <translation>pickfile.pik n&apos;a pas pu être écrit; rien n&apos;a changé.<byte value="xd"/></translation>
    </message>
    <message>
        <source>pickfile.pik holds the 14 boxes. When the participants&apos; picks come in, make the pool with Create &gt; Make New Pool, or here on the Participants&apos; picks page.</source>
        <translation>pickfile.pik contient les 14 groupes. Quand les choix des participants arriveront, créez le pool avec Créer &gt; Nouveau pool, ou ici, à la page des choix des participants.</translation>
    </message>
</context>
<context>
    <name>OtherProgramDir</name>
    <message>
        <source>using the program directory %1; this pool was last changed with %2; give --appdir to choose</source>
        <translation>dossier du programme utilisé : %1; ce pool a été modifié la dernière fois avec %2; donnez --appdir pour choisir</translation>
    </message>
</context>
<context>
    <name>Page</name>
    <message>
        <source>Standings</source>
        <translation>Classement</translation>
    </message>
    <message>
        <source>Picks</source>
        <translation>Choix</translation>
    </message>
    <message>
        <source>%1 points, %2 this week</source>
        <translation>%1 points, %2 cette semaine</translation>
    </message>
    <message>
        <source>Standings as of %1</source>
        <translation>Classement au %1</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Page %1 sur %2</translation>
    </message>
    <message>
        <source>Prizes</source>
        <translation>Prix</translation>
    </message>
    <message>
        <source>Pot:</source>
        <translation>Cagnotte :</translation>
    </message>
    <message>
        <source>Place</source>
        <translation>Rang</translation>
    </message>
    <message>
        <source>Prize</source>
        <translation>Prix</translation>
    </message>
    <message>
        <source>Held by</source>
        <translation>Détenteur</translation>
    </message>
    <message>
        <source>Each</source>
        <translation>Chacun</translation>
    </message>
    <message>
        <source>not shared</source>
        <translation>non partagé</translation>
    </message>
    <message>
        <source> – standings as of </source>
        <translation> – classement au </translation>
    </message>
    <message>
        <source>Standings as of</source>
        <translation>Classement au</translation>
    </message>
    <message>
        <source>The week</source>
        <translation>La semaine</translation>
    </message>
    <message>
        <source>Find your team</source>
        <translation>Trouvez votre équipe</translation>
    </message>
    <message>
        <source>%1 points</source>
        <translation>%1 points</translation>
    </message>
    <message>
        <source>Players</source>
        <translation>Joueurs</translation>
    </message>
    <message>
        <source>PPG: points per game. Made with Rinkbook.</source>
        <translation>PPM : points par match. Réalisé avec Rinkbook.</translation>
    </message>
    <message>
        <source>tied %1</source>
        <translation>%1 ex æquo</translation>
    </message>
    <message>
        <source>%1, up from %2</source>
        <translation>%1, en hausse (%2 avant)</translation>
    </message>
    <message>
        <source>%1, down from %2</source>
        <translation>%1, en baisse (%2 avant)</translation>
    </message>
    <message>
        <source>%1, as before</source>
        <translation>%1, sans changement</translation>
    </message>
    <message>
        <source>league statistics</source>
        <translation>statistiques de la ligue</translation>
    </message>
    <message>
        <source>league statistics, %1</source>
        <translation>statistiques de la ligue, %1</translation>
    </message>
    <message>
        <source> and %1 more</source>
        <translation> et %1 autres</translation>
    </message>
    <message>
        <source> and </source>
        <translation> et </translation>
    </message>
    <message>
        <source>%1 point</source>
        <translation>%1 point</translation>
    </message>
    <message>
        <source>%1 (%2 to %3)</source>
        <translation>%1 (de %2 à %3)</translation>
    </message>
    <message>
        <source>%1 leads with %2, %3 ahead.</source>
        <translation>%1 mène avec %2, %3 d&apos;avance.</translation>
    </message>
    <message>
        <source>%1 leads with %2.</source>
        <translation>%1 mène avec %2.</translation>
    </message>
    <message>
        <source>%1 share the lead with %2.</source>
        <translation>%1 se partagent la tête avec %2.</translation>
    </message>
    <message>
        <source>Biggest climbs: %1.</source>
        <translation>Plus fortes remontées : %1.</translation>
    </message>
    <message>
        <source>Biggest falls: %1.</source>
        <translation>Plus forts reculs : %1.</translation>
    </message>
    <message>
        <source>Best week: %1, %2.</source>
        <translation>Meilleure semaine : %1, %2.</translation>
    </message>
    <message>
        <source>Best week: %1, %2 each.</source>
        <translation>Meilleure semaine : %1, %2 chacun.</translation>
    </message>
    <message>
        <source>Not found by the last import, so not updated: %1.</source>
        <translation>Introuvables à la dernière importation, donc pas mis à jour : %1.</translation>
    </message>
    <message>
        <source>Not told apart by the last import, so not updated: %1.</source>
        <translation>Non départagés à la dernière importation, donc pas mis à jour : %1.</translation>
    </message>
    <message>
        <source>Statistics as of %1.</source>
        <translation>Statistiques au %1.</translation>
    </message>
    <message>
        <source>Statistics as of %1, from %2.</source>
        <translation>Statistiques au %1, tirées de %2.</translation>
    </message>
    <message>
        <source>new</source>
        <translation>nouveau</translation>
    </message>
    <message>
        <source>%1 — standings of %2: you are tied %3</source>
        <translation>%1 — classement du %2 : vous êtes %3 ex æquo</translation>
    </message>
    <message>
        <source>%1 — standings of %2: you are %3</source>
        <translation>%1 — classement du %2 : vous êtes %3</translation>
    </message>
    <message>
        <source>You are tied %1 with %2 points (%3 this week).</source>
        <translation>Vous êtes %1 ex æquo avec %2 points (%3 cette semaine).</translation>
    </message>
    <message>
        <source>You are %1 with %2 points (%3 this week).</source>
        <translation>Vous êtes %1 avec %2 points (%3 cette semaine).</translation>
    </message>
    <message>
        <source>%1,</source>
        <translation>Bonjour %1,</translation>
    </message>
    <message>
        <source>%1, standings of %2.</source>
        <translation>%1, classement du %2.</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Participant</translation>
    </message>
    <message>
        <source>G</source>
        <translation>B</translation>
    </message>
    <message>
        <source>A</source>
        <translation>A</translation>
    </message>
    <message>
        <source>Pts</source>
        <translation>PTS</translation>
    </message>
    <message>
        <source>Week</source>
        <translation>Sem.</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Variation</translation>
    </message>
    <message>
        <source>Your picks:</source>
        <translation>Vos choix :</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>Joueur</translation>
    </message>
    <message>
        <source>Team</source>
        <translation>Équipe</translation>
    </message>
    <message>
        <source>GP</source>
        <translation>PJ</translation>
    </message>
    <message>
        <source>The whole standings: %1</source>
        <translation>Le classement complet : %1</translation>
    </message>
    <message>
        <source>The whole standings are attached (standings.pdf).</source>
        <translation>Le classement complet est joint (standings.pdf).</translation>
    </message>
    <message>
        <source>Your picks</source>
        <translation>Vos choix</translation>
    </message>
    <message>
        <source>Scoring: %1</source>
        <translation>Pointage : %1</translation>
    </message>
    <message>
        <source>W</source>
        <translation>V</translation>
    </message>
    <message>
        <source>SO</source>
        <translation>BL</translation>
    </message>
    <message>
        <source>OTL</source>
        <translation>DP</translation>
    </message>
    <message>
        <source>no participant is marked paid yet</source>
        <translation>aucun participant n&apos;est encore marqué payé</translation>
    </message>
    <message>
        <source>no fee or pot is given yet</source>
        <translation>aucune cotisation ni cagnotte n&apos;est encore fixée</translation>
    </message>
</context>
<context>
    <name>Parser</name>
    <message>
        <source>The address cannot hold a double quote (&quot;).<byte value="xd"/>Please correct the address.</source>
        <translation>L&apos;adresse ne peut pas contenir de guillemet droit (&quot;).<byte value="xd"/>Veuillez corriger l&apos;adresse.</translation>
    </message>
    <message>
        <source>The address holds a character that cannot be stored: %1<byte value="xd"/>Please correct the address.</source>
        <translation>L&apos;adresse contient un caractère qui ne peut pas être enregistré : %1<byte value="xd"/>Veuillez corriger l&apos;adresse.</translation>
    </message>
    <message>
        <source>Looking up IP Address.</source>
        <translation>Recherche de l&apos;adresse IP.</translation>
    </message>
    <message>
        <source>Found Ip Address.</source>
        <translation>Adresse Ip trouvée.</translation>
    </message>
    <message>
        <source>Connecting to host.</source>
        <translation>Connexion à l&apos;hôte.</translation>
    </message>
    <message>
        <source>Connected.</source>
        <translation>Connecté.</translation>
    </message>
    <message>
        <source>Sending request.</source>
        <translation>Envoi de la requête.</translation>
    </message>
    <message>
        <source>Request sent.</source>
        <translation>Requête envoyée.</translation>
    </message>
    <message>
        <source>Downloading</source>
        <translation>Téléchargement</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>Terminé</translation>
    </message>
    <message>
        <source>Disconnecting</source>
        <translation>Déconnexion</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>Déconnecté</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Erreur</translation>
    </message>
    <message>
        <source>Error encounter in connection. Try Again</source>
        <translation>Erreur rencontrer dans la connexion. Réessayez</translation>
    </message>
    <message>
        <source>Please wait while file is being parsed</source>
        <translation>Veuillez patienter pendant l&apos;analyse du fichier</translation>
    </message>
    <message>
        <source>The page holds no player line, so it is no statistics page.<byte value="xd"/>CBSstats.txt, parsed.txt and parspik.txt keep the last good page.</source>
        <translation>La page ne contient aucune ligne de joueur : ce n&apos;est pas une page de statistiques.<byte value="xd"/>CBSstats.txt, parsed.txt et parspik.txt gardent la dernière bonne page.</translation>
    </message>
    <message>
        <source>This may not be a Stats file.
<byte value="xd"/>Use notepad to check CBSstats.txt
<byte value="xd"/>befofe updating the stats</source>
        <translation>Ce n&apos;est peut-être pas un fichier de stats.
<byte value="xd"/>Vérifiez CBSstats.txt avec le Bloc-notes
<byte value="xd"/>avnat de mettre à jour les stats</translation>
    </message>
    <message>
        <source>There is no picks file (pickfile.pik) in the program&apos;s folder.<byte value="xd"/>parsed.txt lists every player of the page; parspik.txt lists none.</source>
        <translation>Il n&apos;y a pas de fichier de choix (pickfile.pik) dans le dossier du programme.<byte value="xd"/>parsed.txt liste tous les joueurs de la page; parspik.txt n&apos;en liste aucun.</translation>
    </message>
</context>
<context>
    <name>PicksEntry</name>
    <message>
        <source>The number of clients must be at least 1.</source>
        <translation>Le nombre de participants doit être d&apos;au moins 1.</translation>
    </message>
    <message>
        <source>A pool can hold at most %1 clients of 14 picks.</source>
        <translation>Un pool peut compter au plus %1 participants de 14 choix.</translation>
    </message>
    <message>
        <source>The number of clients to append must be at least 1.</source>
        <translation>Le nombre de participants à ajouter doit être d&apos;au moins 1.</translation>
    </message>
    <message>
        <source>The pool has %1 clients and can hold at most %2: at most %3 can be appended.</source>
        <translation>Le pool compte %1 participants et peut en compter au plus %2 : on peut en ajouter au plus %3.</translation>
    </message>
    <message>
        <source>Number of Clients<byte value="xd"/>to append to end <byte value="xd"/>of the file:<byte value="xd"/></source>
        <translation>Nombre de participants<byte value="xd"/>à ajouter à la fin <byte value="xd"/>du fichier :<byte value="xd"/></translation>
    </message>
    <message>
        <source>A client&apos;s name cannot hold a double quote (&quot;).</source>
        <translation>Le nom d&apos;un participant ne peut pas contenir de guillemet droit (&quot;).</translation>
    </message>
    <message>
        <source>A client&apos;s name cannot hold a line break, a tab or another control character.</source>
        <translation>Le nom d&apos;un participant ne peut pas contenir de saut de ligne, de tabulation ni d&apos;autre caractère de contrôle.</translation>
    </message>
    <message>
        <source>A client&apos;s name cannot hold the character &quot;%1&quot;: only the characters of the Western (Latin-1) set can be stored.</source>
        <translation>Le nom d&apos;un participant ne peut pas contenir le caractère « %1 » : seuls les caractères du jeu occidental (Latin-1) peuvent être enregistrés.</translation>
    </message>
    <message>
        <source>Player         Team</source>
        <translation>Joueur         Équipe</translation>
    </message>
</context>
<context>
    <name>PlayerEditor</name>
    <message>
        <source>Please type a number in the %1 box.</source>
        <translation>Veuillez taper un nombre dans la case %1.</translation>
    </message>
    <message>
        <source>The number in the %1 box must lie between -32768 and 32767.</source>
        <translation>Le nombre de la case %1 doit être compris entre -32768 et 32767.</translation>
    </message>
    <message>
        <source>Please type the player&apos;s name.</source>
        <translation>Veuillez taper le nom du joueur.</translation>
    </message>
    <message>
        <source>A player&apos;s name cannot hold a double quote (&quot;).</source>
        <translation>Le nom d&apos;un joueur ne peut pas contenir de guillemet droit (&quot;).</translation>
    </message>
    <message>
        <source>A player&apos;s name cannot hold a line break, a tab or another control character.</source>
        <translation>Le nom d&apos;un joueur ne peut pas contenir de saut de ligne, de tabulation ni d&apos;autre caractère de contrôle.</translation>
    </message>
    <message>
        <source>A player&apos;s name can hold only Western European (Latin-1) characters; &quot;%1&quot; is not one of them.</source>
        <translation>Le nom d&apos;un joueur ne peut contenir que des caractères d&apos;Europe de l&apos;Ouest (Latin-1); « %1 » n&apos;en est pas un.</translation>
    </message>
    <message>
        <source>Goals</source>
        <translation>Buts</translation>
    </message>
    <message>
        <source>Assists</source>
        <translation>Passes</translation>
    </message>
    <message>
        <source>Games</source>
        <translation>Matchs</translation>
    </message>
    <message>
        <source>Goals plus assists must make between -32768 and 32767 points.</source>
        <translation>Les buts et les passes doivent totaliser entre -32768 et 32767 points.</translation>
    </message>
</context>
<context>
    <name>PoolCore</name>
    <message>
        <source>The pool&apos;s tables are not sized for its counts.</source>
        <translation>Les tables du pool ne sont pas à la taille de ses nombres.</translation>
    </message>
    <message>
        <source>The header %1 counts %2 clients, but the data file holds %3. The pool is not opened, so that no client is lost.</source>
        <translation>L&apos;en-tête %1 compte %2 participants, mais le fichier de données en contient %3. Le pool n&apos;est pas ouvert, pour qu&apos;aucun participant ne soit perdu.</translation>
    </message>
    <message>
        <source>The header gives %1 clients of %2 picks; a pool needs at least one of each.</source>
        <translation>L&apos;en-tête donne %1 participants de %2 choix; un pool en demande au moins un de chaque.</translation>
    </message>
    <message>
        <source>The header gives %1 clients of %2 picks: more than 32767 pick rows.</source>
        <translation>L&apos;en-tête donne %1 participants de %2 choix : plus de 32767 lignes de choix.</translation>
    </message>
    <message>
        <source>The pool must have at least one client and one pick.</source>
        <translation>Le pool doit avoir au moins un participant et un choix.</translation>
    </message>
    <message>
        <source>Overflow: the week points of client %1, %2, leave the range -32768 to 32767 (%3).</source>
        <translation>Dépassement : le pointage de la semaine du participant %1, %2, sort de l&apos;intervalle -32768 à 32767 (%3).</translation>
    </message>
    <message>
        <source>This is a file of the pool itself; a report never writes over it.</source>
        <translation>C&apos;est un fichier du pool lui-même; un rapport ne l&apos;écrase jamais.</translation>
    </message>
    <message>
        <source>This is not a regular file; a report is written only to a file.</source>
        <translation>Ce n&apos;est pas un fichier ordinaire; un rapport n&apos;est écrit que dans un fichier.</translation>
    </message>
    <message>
        <source>This is a side file of a pool (its season history, lock, settings or other records); a report never writes over it.</source>
        <translation>C&apos;est un fichier annexe d&apos;un pool (son historique de la saison, son verrou, ses paramètres ou d&apos;autres données); un rapport ne l&apos;écrase jamais.</translation>
    </message>
    <message>
        <source>This is one of the program&apos;s own files; a report never writes over it.</source>
        <translation>C&apos;est un des fichiers du programme; un rapport ne l&apos;écrase jamais.</translation>
    </message>
    <message>
        <source>This is a file of a pool; a report never writes over it.</source>
        <translation>C&apos;est un fichier d&apos;un pool; un rapport ne l&apos;écrase jamais.</translation>
    </message>
    <message>
        <source>The file is there already and is not a PDF file.</source>
        <translation>Le fichier existe déjà et n&apos;est pas un fichier PDF.</translation>
    </message>
    <message>
        <source>The file is there already and is not a PNG picture.</source>
        <translation>Le fichier existe déjà et n&apos;est pas une image PNG.</translation>
    </message>
    <message>
        <source>The file is there already and is not a page of standings this program wrote.</source>
        <translation>Le fichier existe déjà et n&apos;est pas une page de classement écrite par ce programme.</translation>
    </message>
    <message>
        <source>The file is there already and is not a table of standings this program wrote.</source>
        <translation>Le fichier existe déjà et n&apos;est pas un tableau de classement écrit par ce programme.</translation>
    </message>
    <message>
        <source><byte value="xd"/>Replace it?</source>
        <translation><byte value="xd"/>Le remplacer?</translation>
    </message>
    <message>
        <source>Line %1: </source>
        <translation>Ligne %1 : </translation>
    </message>
    <message>
        <source>must be a quoted text.</source>
        <translation>doit être un texte entre guillemets.</translation>
    </message>
    <message>
        <source>must not hold a NUL character.</source>
        <translation>ne doit pas contenir de caractère NUL.</translation>
    </message>
    <message>
        <source>must be one of %1.</source>
        <translation>doit être l&apos;un de %1.</translation>
    </message>
    <message>
        <source>must be true or false.</source>
        <translation>doit être true ou false.</translation>
    </message>
    <message>
        <source>is not a section of the pool&apos;s settings.</source>
        <translation>n&apos;est pas une section des paramètres du pool.</translation>
    </message>
    <message>
        <source>must be a section ([%1]).</source>
        <translation>doit être une section ([%1]).</translation>
    </message>
    <message>
        <source>is not a setting of [%1].</source>
        <translation>n&apos;est pas un paramètre de [%1].</translation>
    </message>
    <message>
        <source>is not kept in a pool&apos;s settings (a pool&apos;s folder may be shared): passwords live in the desktop&apos;s keyring, or come from password-command in the program&apos;s own settings.</source>
        <translation>n&apos;est pas gardé dans les paramètres d&apos;un pool (le dossier d&apos;un pool peut être partagé) : les mots de passe sont dans le trousseau de clés du bureau, ou viennent de password-command dans les paramètres du programme.</translation>
    </message>
    <message>
        <source>must be a season such as &quot;2026-2027&quot;.</source>
        <translation>doit être une saison comme « 2026-2027 ».</translation>
    </message>
    <message>
        <source>must be a plain file name (no folder, no &quot;..&quot;): %1.</source>
        <translation>doit être un simple nom de fichier (ni dossier, ni « .. ») : %1.</translation>
    </message>
    <message>
        <source>is refused: %1.</source>
        <translation>est refusé : %1.</translation>
    </message>
    <message>
        <source>must be an e-mail address.</source>
        <translation>doit être une adresse de courriel.</translation>
    </message>
    <message>
        <source>Line %1: %2</source>
        <translation>Ligne %1 : %2</translation>
    </message>
    <message>
        <source>Give either a fee or a fixed pot, not both.</source>
        <translation>Donnez une cotisation ou une cagnotte fixe, pas les deux.</translation>
    </message>
    <message>
        <source>Give either the splits in per cent or the amounts, not both.</source>
        <translation>Donnez les parts en pour cent ou les montants, pas les deux.</translation>
    </message>
    <message>
        <source>Each split must be more than 0 per cent.</source>
        <translation>Chaque part doit dépasser 0 pour cent.</translation>
    </message>
    <message>
        <source>The splits must total 100 per cent.</source>
        <translation>Les parts doivent totaliser 100 pour cent.</translation>
    </message>
    <message>
        <source>An amount cannot be below 0.</source>
        <translation>Un montant ne peut pas être inférieur à 0.</translation>
    </message>
    <message>
        <source>Amounts need a fixed pot to be taken from.</source>
        <translation>Les montants demandent une cagnotte fixe d&apos;où les prendre.</translation>
    </message>
    <message>
        <source>The amounts total more than the pot.</source>
        <translation>Les montants totalisent plus que la cagnotte.</translation>
    </message>
    <message>
        <source>must be a whole number from %1 to %2.</source>
        <translation>doit être un nombre entier de %1 à %2.</translation>
    </message>
    <message>
        <source>must be an amount such as 10 or 12.50.</source>
        <translation>doit être un montant comme 10 ou 12.50.</translation>
    </message>
    <message>
        <source>must be an amount from 0 to 1000000000000.</source>
        <translation>doit être un montant de 0 à 1000000000000.</translation>
    </message>
    <message>
        <source>must be a list in square brackets.</source>
        <translation>doit être une liste entre crochets.</translation>
    </message>
    <message>
        <source>The data file %1 no longer holds the pool as the program has it: another program has changed it, or the last save did not complete.</source>
        <translation>Le fichier de données %1 ne contient plus le pool tel que le programme l&apos;a : un autre programme l&apos;a modifié, ou le dernier enregistrement ne s&apos;est pas terminé.</translation>
    </message>
</context>
<context>
    <name>PrintJob</name>
    <message>
        <source>The printer reported an error.</source>
        <translation>L&apos;imprimante a signalé une erreur.</translation>
    </message>
    <message>
        <source>No printer is installed.<byte value="xd"/>The report will be saved as a PDF file: choose the name of the file.</source>
        <translation>Aucune imprimante n&apos;est installée.<byte value="xd"/>Le rapport sera enregistré en fichier PDF : choisissez le nom du fichier.</translation>
    </message>
    <message>
        <source>The report was not written.<byte value="xd"/>File: %1<byte value="xd"/>%2<byte value="xd"/>Choose another name.</source>
        <translation>Le rapport n&apos;a pas été écrit.<byte value="xd"/>Fichier : %1<byte value="xd"/>%2<byte value="xd"/>Choisissez un autre nom.</translation>
    </message>
    <message>
        <source>The report could not be printed.<byte value="xd"/></source>
        <translation>Le rapport n&apos;a pas pu être imprimé.<byte value="xd"/></translation>
    </message>
</context>
<context>
    <name>PrintPreview</name>
    <message>
        <source>Clients STATS</source>
        <translation>STATISTIQUES des participants</translation>
    </message>
    <message>
        <source>Clients Only</source>
        <translation>Participants seulement</translation>
    </message>
    <message>
        <source>Players STATS</source>
        <translation>STATISTIQUES des joueurs</translation>
    </message>
    <message>
        <source>Standings</source>
        <translation>Classement</translation>
    </message>
    <message>
        <source>page</source>
        <translation>page</translation>
    </message>
    <message>
        <source>Drawing %1</source>
        <translation>Dessin : %1</translation>
    </message>
    <message>
        <source>The report could not be drawn.<byte value="xd"/>%1</source>
        <translation>Le rapport n&apos;a pas pu être dessiné.<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>Print Preview</source>
        <translation>Aperçu avant impression</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Rapport</translation>
    </message>
    <message>
        <source> &amp;Report: </source>
        <translation> &amp;Rapport : </translation>
    </message>
    <message>
        <source>Zoom</source>
        <translation>Zoom</translation>
    </message>
    <message>
        <source>Page number</source>
        <translation>Numéro de page</translation>
    </message>
    <message>
        <source>Horizontal scroll bar</source>
        <translation>Barre de défilement horizontale</translation>
    </message>
    <message>
        <source>Vertical scroll bar</source>
        <translation>Barre de défilement verticale</translation>
    </message>
    <message>
        <source>Please finish the update that is running first.</source>
        <translation>Veuillez d&apos;abord terminer la mise à jour en cours.</translation>
    </message>
</context>
<context>
    <name>Progress</name>
    <message>
        <source>Drawing the standings</source>
        <translation>Dessin du classement</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Progress</source>
        <translation>Progression</translation>
    </message>
    <message>
        <source>%1: %2 %3 of %4</source>
        <translation>%1 : %2 %3 sur %4</translation>
    </message>
    <message>
        <source>%1: %2 %3</source>
        <translation>%1 : %2 %3</translation>
    </message>
    <message>
        <source>Reading the season history</source>
        <translation>Lecture de l&apos;historique de la saison</translation>
    </message>
    <message>
        <source>Reading the source</source>
        <translation>Lecture de la source</translation>
    </message>
    <message>
        <source>Writing the standings</source>
        <translation>Écriture du classement</translation>
    </message>
</context>
<context>
    <name>QtHttpClient</name>
    <message>
        <source>The page is larger than %1 MiB once uncompressed.</source>
        <translation>La page dépasse %1 Mio une fois décompressée.</translation>
    </message>
</context>
<context>
    <name>Ranking</name>
    <message>
        <source>Sorting </source>
        <translation>Tri </translation>
    </message>
    <message>
        <source>Sorting</source>
        <translation>Tri</translation>
    </message>
</context>
<context>
    <name>Reports</name>
    <message>
        <source>HOCKEY PLAYER&apos;S STANDINGS AS OF </source>
        <translation>CLASSEMENT DES JOUEURS AU </translation>
    </message>
    <message>
        <source>Player      Team          Goals    Assist     Games     Points    APPG</source>
        <translation>Joueur      Équipe        Buts     Passes     Matchs    Points    PPM</translation>
    </message>
    <message>
        <source>POOL PLAYER&apos;S STANDINGS AS OF </source>
        <translation>CLASSEMENT DES PARTICIPANTS AU </translation>
    </message>
    <message>
        <source>Player&apos;s Name       Total Goals  Total Assists  Total Points  Week.Points</source>
        <translation>Participant         Total buts   Total passes   Total points  Pts.semaine</translation>
    </message>
    <message>
        <source>DATE </source>
        <translation>DATE </translation>
    </message>
    <message>
        <source> Players Standing </source>
        <translation> Classement du participant </translation>
    </message>
    <message>
        <source>Client&apos;s Name       Total Goals  Total Assists  Total Points   Week.Points</source>
        <translation>Participant         Total buts   Total passes   Total points   Pts.semaine</translation>
    </message>
    <message>
        <source>Player            Team    Goals    Assist     Games    Points     APPG</source>
        <translation>Joueur            Équipe  Buts     Passes     Matchs   Points     PPM</translation>
    </message>
    <message>
        <source>HOCKEY POOL - SUBMIT FORM</source>
        <translation>POOL DE HOCKEY - FORMULAIRE DE CHOIX</translation>
    </message>
    <message>
        <source>Name: </source>
        <translation>Nom : </translation>
    </message>
    <message>
        <source>Mark one player in each box.</source>
        <translation>Cochez un joueur dans chaque groupe.</translation>
    </message>
    <message>
        <source>BOX </source>
        <translation>GROUPE </translation>
    </message>
    <message>
        <source>%1 HOCKEY POOL - SUBMIT FORM</source>
        <translation>POOL DE HOCKEY %1 - FORMULAIRE DE CHOIX</translation>
    </message>
</context>
<context>
    <name>RoutineValue</name>
    <message>
        <source>league</source>
        <translation>ligue</translation>
    </message>
    <message>
        <source>address</source>
        <translation>adresse</translation>
    </message>
    <message>
        <source>file</source>
        <translation>fichier</translation>
    </message>
    <message>
        <source>regular</source>
        <translation>saison régulière</translation>
    </message>
    <message>
        <source>playoffs</source>
        <translation>séries</translation>
    </message>
    <message>
        <source>hold</source>
        <translation>mettre en attente</translation>
    </message>
    <message>
        <source>apply</source>
        <translation>appliquer</translation>
    </message>
    <message>
        <source>apply-matched</source>
        <translation>appliquer aux joueurs trouvés</translation>
    </message>
    <message>
        <source>today</source>
        <translation>aujourd&apos;hui</translation>
    </message>
    <message>
        <source>source</source>
        <translation>date de la source</translation>
    </message>
</context>
<context>
    <name>RoutineWindow</name>
    <message>
        <source>Every day</source>
        <translation>Tous les jours</translation>
    </message>
    <message>
        <source>Monday</source>
        <translation>Lundi</translation>
    </message>
    <message>
        <source>Tuesday</source>
        <translation>Mardi</translation>
    </message>
    <message>
        <source>Wednesday</source>
        <translation>Mercredi</translation>
    </message>
    <message>
        <source>Thursday</source>
        <translation>Jeudi</translation>
    </message>
    <message>
        <source>Friday</source>
        <translation>Vendredi</translation>
    </message>
    <message>
        <source>Saturday</source>
        <translation>Samedi</translation>
    </message>
    <message>
        <source>Sunday</source>
        <translation>Dimanche</translation>
    </message>
    <message>
        <source>Outcome: %1
</source>
        <translation>Résultat : %1
</translation>
    </message>
    <message>
        <source> (failed)</source>
        <translation> (échec)</translation>
    </message>
    <message>
        <source>Weekly Routine - %1</source>
        <translation>Tâche hebdomadaire - %1</translation>
    </message>
    <message>
        <source>Source</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>the league service&apos;s address (default when empty)</source>
        <translation>l&apos;adresse du service de la ligue (par défaut si vide)</translation>
    </message>
    <message>
        <source>https://... a CSV or JSON source</source>
        <translation>https://… une source CSV ou JSON</translation>
    </message>
    <message>
        <source>a CSV or JSON file</source>
        <translation>un fichier CSV ou JSON</translation>
    </message>
    <message>
        <source>Browse...</source>
        <translation>Parcourir…</translation>
    </message>
    <message>
        <source>&amp;Kind:</source>
        <translation>&amp;Type :</translation>
    </message>
    <message>
        <source>&amp;Season:</source>
        <translation>&amp;Saison :</translation>
    </message>
    <message>
        <source>&amp;Games:</source>
        <translation>&amp;Matchs :</translation>
    </message>
    <message>
        <source>League &amp;URL:</source>
        <translation>&amp;URL de la ligue :</translation>
    </message>
    <message>
        <source>&amp;Address:</source>
        <translation>A&amp;dresse :</translation>
    </message>
    <message>
        <source>File:</source>
        <translation>Fichier :</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>Import</source>
        <translation>Importation</translation>
    </message>
    <message>
        <source>On a &amp;decrease:</source>
        <translation>En cas de &amp;baisse :</translation>
    </message>
    <message>
        <source>On players &amp;not found:</source>
        <translation>Joueurs &amp;introuvables :</translation>
    </message>
    <message>
        <source>Update &amp;date:</source>
        <translation>&amp;Date de mise à jour :</translation>
    </message>
    <message>
        <source>Tell me when it needs me</source>
        <translation>M&apos;avertir si elle a besoin de moi</translation>
    </message>
    <message>
        <source>A desktop &amp;notification</source>
        <translation>Une &amp;notification du bureau</translation>
    </message>
    <message>
        <source>&amp;Mail to:</source>
        <translation>&amp;Courriel à :</translation>
    </message>
    <message>
        <source>Publish to</source>
        <translation>Publier dans</translation>
    </message>
    <message>
        <source>a folder, e.g. one a sync client shares</source>
        <translation>un dossier, par exemple un dossier synchronisé</translation>
    </message>
    <message>
        <source>kept in the desktop&apos;s keyring</source>
        <translation>conservé dans le trousseau de clés du bureau</translation>
    </message>
    <message>
        <source>Folder:</source>
        <translation>Dossier :</translation>
    </message>
    <message>
        <source>Folder</source>
        <translation>Dossier</translation>
    </message>
    <message>
        <source>&amp;WebDAV:</source>
        <translation>&amp;WebDAV :</translation>
    </message>
    <message>
        <source>WebDAV &amp;password:</source>
        <translation>Mot de &amp;passe WebDAV :</translation>
    </message>
    <message>
        <source>S&amp;FTP:</source>
        <translation>S&amp;FTP :</translation>
    </message>
    <message>
        <source>Page</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>CSV</source>
        <translation>CSV</translation>
    </message>
    <message>
        <source>PDF</source>
        <translation>PDF</translation>
    </message>
    <message>
        <source>Files:</source>
        <translation>Fichiers :</translation>
    </message>
    <message>
        <source>Page&apos;s &amp;name:</source>
        <translation>&amp;Nom de la page :</translation>
    </message>
    <message>
        <source>CSV&apos;s na&amp;me:</source>
        <translation>Nom du C&amp;SV :</translation>
    </message>
    <message>
        <source>PDF&apos;s nam&amp;e:</source>
        <translation>Nom du P&amp;DF :</translation>
    </message>
    <message>
        <source>Schedule</source>
        <translation>Horaire</translation>
    </message>
    <message>
        <source>Day</source>
        <translation>Jour</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Heure</translation>
    </message>
    <message>
        <source>Set Schedule</source>
        <translation>Programmer</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Retirer</translation>
    </message>
    <message>
        <source>A user timer runs only while your user manager runs, that is while you are logged in, unless lingering is on: loginctl enable-linger %1</source>
        <translation>Une minuterie d&apos;utilisateur ne se déclenche que pendant que votre gestionnaire de services d&apos;utilisateur est actif, c&apos;est-à-dire pendant votre session, sauf si le maintien en arrière-plan est activé : loginctl enable-linger %1</translation>
    </message>
    <message>
        <source>Last runs</source>
        <translation>Dernières exécutions</translation>
    </message>
    <message>
        <source>When</source>
        <translation>Quand</translation>
    </message>
    <message>
        <source>Outcome</source>
        <translation>Résultat</translation>
    </message>
    <message>
        <source>What</source>
        <translation>Détail</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Rapport</translation>
    </message>
    <message>
        <source>Test and Run Now show their report here.</source>
        <translation>Tester et Exécuter maintenant affichent leur rapport ici.</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source>&amp;Test</source>
        <translation>&amp;Tester</translation>
    </message>
    <message>
        <source>&amp;Run Now</source>
        <translation>E&amp;xécuter maintenant</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>Source file</source>
        <translation>Fichier source</translation>
    </message>
    <message>
        <source>Statistics (*.csv *.json);;All files (*)</source>
        <translation>Statistiques (*.csv *.json);;Tous les fichiers (*)</translation>
    </message>
    <message>
        <source>Publish to folder</source>
        <translation>Publier dans un dossier</translation>
    </message>
    <message>
        <source>The pool&apos;s settings cannot be read, so nothing is saved over them until they are mended:
</source>
        <translation>Les paramètres du pool sont illisibles : rien n&apos;est enregistré par-dessus tant qu&apos;ils ne sont pas réparés :
</translation>
    </message>
    <message>
        <source>The pool&apos;s settings file cannot be read; mend it first (the report says why).</source>
        <translation>Le fichier de paramètres du pool est illisible; réparez-le d&apos;abord (le rapport dit pourquoi).</translation>
    </message>
    <message>
        <source>  %1: reached, nothing written
</source>
        <translation>  %1 : joint, rien d&apos;écrit
</translation>
    </message>
    <message>
        <source>  no place to publish to is set
</source>
        <translation>  aucun endroit de publication n&apos;est défini
</translation>
    </message>
    <message>
        <source>Places tried:
</source>
        <translation>Endroits essayés :
</translation>
    </message>
    <message>
        <source>Test (a dry run: nothing applied, nothing delivered)</source>
        <translation>Test (essai à blanc : rien d&apos;appliqué, rien de livré)</translation>
    </message>
    <message>
        <source>Run Now</source>
        <translation>Exécuter maintenant</translation>
    </message>
    <message>
        <source>: running...</source>
        <translation> : en cours…</translation>
    </message>
    <message>
        <source> - exit status %1
</source>
        <translation> - code de sortie %1
</translation>
    </message>
    <message>
        <source>rinkbook-cli could not be started: %1</source>
        <translation>rinkbook-cli n&apos;a pas pu être lancé : %1</translation>
    </message>
    <message>
        <source>Not scheduled: the routine runs only when you press Run Now.</source>
        <translation>Non programmée : la tâche ne s&apos;exécute que si vous appuyez sur Exécuter maintenant.</translation>
    </message>
    <message>
        <source>Scheduled.</source>
        <translation>Programmée.</translation>
    </message>
    <message>
        <source>Scheduled; next run: %1</source>
        <translation>Programmée; prochaine exécution : %1</translation>
    </message>
    <message>
        <source>Opens the import preview of the held answer</source>
        <translation>Ouvre l&apos;aperçu d&apos;importation de la réponse mise en attente</translation>
    </message>
    <message>
        <source>Fetching the source</source>
        <translation>Téléchargement de la source</translation>
    </message>
    <message>
        <source>Importing</source>
        <translation>Importation</translation>
    </message>
    <message>
        <source>Exporting the standings</source>
        <translation>Exportation du classement</translation>
    </message>
    <message>
        <source>Delivering to the folder</source>
        <translation>Livraison dans le dossier</translation>
    </message>
    <message>
        <source>Delivering over WebDAV</source>
        <translation>Livraison par WebDAV</translation>
    </message>
    <message>
        <source>Delivering over SFTP</source>
        <translation>Livraison par SFTP</translation>
    </message>
    <message>
        <source>Mailing the participants</source>
        <translation>Envoi des courriels aux participants</translation>
    </message>
    <message>
        <source>Cance&amp;l</source>
        <translation>Annu&amp;ler</translation>
    </message>
    <message>
        <source>Stops the run: what it has not begun is left for the next run, and nothing is left half written</source>
        <translation>Arrête l&apos;exécution : ce qui n&apos;est pas commencé attend la prochaine exécution, et rien n&apos;est laissé à moitié écrit</translation>
    </message>
    <message>
        <source>Progress of the run</source>
        <translation>Progression de l&apos;exécution</translation>
    </message>
    <message>
        <source>Starting the run...</source>
        <translation>Démarrage de l&apos;exécution…</translation>
    </message>
    <message>
        <source> - ended before its report
</source>
        <translation> - terminée avant son rapport
</translation>
    </message>
    <message>
        <source>Stage %1 of %2: %3</source>
        <translation>Étape %1 sur %2 : %3</translation>
    </message>
    <message>
        <source>, page %1 of %2</source>
        <translation>, page %1 sur %2</translation>
    </message>
    <message>
        <source>, row %1 of %2</source>
        <translation>, ligne %1 sur %2</translation>
    </message>
    <message>
        <source>, page %1</source>
        <translation>, page %1</translation>
    </message>
    <message>
        <source>, row %1</source>
        <translation>, ligne %1</translation>
    </message>
    <message>
        <source>Stopping the run...</source>
        <translation>Arrêt de l&apos;exécution…</translation>
    </message>
    <message>
        <source>Trying the places to publish to...</source>
        <translation>Essai des destinations de publication…</translation>
    </message>
    <message>
        <source> - cancelled before the dry run
</source>
        <translation> - annulé avant l&apos;essai à blanc
</translation>
    </message>
</context>
<context>
    <name>RunOutcome</name>
    <message>
        <source>done</source>
        <translation>terminée</translation>
    </message>
    <message>
        <source>nothing new</source>
        <translation>rien de nouveau</translation>
    </message>
    <message>
        <source>held</source>
        <translation>retenue</translation>
    </message>
    <message>
        <source>failed</source>
        <translation>échouée</translation>
    </message>
</context>
<context>
    <name>Scoring</name>
    <message>
        <source>The pool&apos;s scoring rules could not be read, so nothing was updated.<byte value="xd"/></source>
        <translation>Les règles de pointage du pool sont illisibles : rien n&apos;a été mis à jour.<byte value="xd"/></translation>
    </message>
    <message>
        <source>Goalie Statistics...</source>
        <translation>Statistiques des gardiens…</translation>
    </message>
    <message>
        <source>Goal %1</source>
        <translation>But %1</translation>
    </message>
    <message>
        <source>assist %1</source>
        <translation>passe %1</translation>
    </message>
    <message>
        <source>win %1</source>
        <translation>victoire %1</translation>
    </message>
    <message>
        <source>shutout %1</source>
        <translation>blanchissage %1</translation>
    </message>
    <message>
        <source>OT loss %1</source>
        <translation>défaite en prolongation %1</translation>
    </message>
    <message>
        <source>A weight of the rules (%1) is outside 0 to 10.</source>
        <translation>Un poids des règles (%1) est hors de l&apos;intervalle 0 à 10.</translation>
    </message>
    <message>
        <source>A goalie&apos;s count (%1) is below 0.</source>
        <translation>Un nombre d&apos;un gardien (%1) est inférieur à 0.</translation>
    </message>
    <message>
        <source>The file holds no rules.</source>
        <translation>Le fichier ne contient aucune règle.</translation>
    </message>
    <message>
        <source>A name is not UTF-8 text.</source>
        <translation>Un nom n&apos;est pas du texte UTF-8.</translation>
    </message>
    <message>
        <source>The record names no pool player.</source>
        <translation>L&apos;enregistrement ne nomme aucun joueur du pool.</translation>
    </message>
    <message>
        <source>Overflow: the points of %1 in %2 would be %3, outside the range -32768 to 32767; nothing was saved.</source>
        <translation>Dépassement : les points de %1 dans %2 seraient %3, hors de l&apos;intervalle -32768 à 32767; rien n&apos;a été enregistré.</translation>
    </message>
    <message>
        <source>the pool</source>
        <translation>le pool</translation>
    </message>
</context>
<context>
    <name>SeasonPlayers</name>
    <message>
        <source>Name</source>
        <translation>Nom</translation>
    </message>
    <message>
        <source>Team</source>
        <translation>Équipe</translation>
    </message>
    <message>
        <source>Pos</source>
        <translation>Pos</translation>
    </message>
    <message>
        <source>GP</source>
        <translation>PJ</translation>
    </message>
    <message>
        <source>G</source>
        <translation>B</translation>
    </message>
    <message>
        <source>A</source>
        <translation>A</translation>
    </message>
    <message>
        <source>PTS</source>
        <translation>PTS</translation>
    </message>
    <message>
        <source>Box</source>
        <translation>Groupe</translation>
    </message>
</context>
<context>
    <name>SeasonStandings</name>
    <message>
        <source>the season history could not be read, so the change of place and the place lines are left out: %1</source>
        <translation>l&apos;historique de la saison est illisible : la variation de rang et les lignes de rang sont omises : %1</translation>
    </message>
    <message>
        <source>the participants&apos; file could not be read: %1</source>
        <translation>le fichier des participants est illisible : %1</translation>
    </message>
    <message>
        <source>the players&apos; file could not be read: %1</source>
        <translation>le fichier des joueurs est illisible : %1</translation>
    </message>
    <message>
        <source>the goalies&apos; statistics could not be read: %1</source>
        <translation>les statistiques des gardiens sont illisibles : %1</translation>
    </message>
</context>
<context>
    <name>ShellArguments</name>
    <message>
        <source>--lang takes en or fr</source>
        <translation>--lang prend en ou fr</translation>
    </message>
    <message>
        <source>--lang takes en or fr, not &apos;%1&apos;</source>
        <translation>--lang prend en ou fr, pas « %1 »</translation>
    </message>
    <message>
        <source>unknown option &apos;%1&apos;</source>
        <translation>option inconnue « %1 »</translation>
    </message>
    <message>
        <source>one pool at a time (&apos;%1&apos; and &apos;%2&apos;)</source>
        <translation>un seul pool à la fois (« %1 » et « %2 »)</translation>
    </message>
    <message>
        <source>an empty pool name</source>
        <translation>un nom de pool vide</translation>
    </message>
    <message>
        <source>Usage: rinkbook [--lang en|fr] [POOL.dat]

Rinkbook runs an ice-hockey pool through a season.

  POOL.dat       open this pool at start (NAME.dat or NAME.def: either file of the pair)
  --lang en|fr   the program&apos;s language: English or French (by default the desktop&apos;s)
  -h, --help     show this help and end
  -v, --version  show the version and end

The program&apos;s directory (url.txt, CBSstats.txt, parsed.txt, pickfile.pik, teams.pik) is
the program&apos;s own folder when that holds teams.pik and can be written; otherwise the
user&apos;s data folder ($XDG_DATA_HOME/rinkbook, by default ~/.local/share/rinkbook),
filled at the first start from the installed files without ever replacing a file of
the user&apos;s.
rinkbook-cli(1) does the same work without windows.
</source>
        <translation>Utilisation : rinkbook [--lang en|fr] [POOL.dat]

Rinkbook gère un pool de hockey du début à la fin de la saison.

  POOL.dat       ouvre ce pool au démarrage (NOM.dat ou NOM.def : l&apos;un ou l&apos;autre fichier)
  --lang en|fr   la langue du programme : anglais ou français (par défaut, celle du bureau)
  -h, --help     affiche cette aide et termine
  -v, --version  affiche la version et termine

Le dossier du programme (url.txt, CBSstats.txt, parsed.txt, pickfile.pik, teams.pik) est
le dossier même du programme s&apos;il contient teams.pik et qu&apos;on peut y écrire; sinon, le
dossier de données de l&apos;utilisateur ($XDG_DATA_HOME/rinkbook, par défaut
~/.local/share/rinkbook), rempli au premier démarrage à partir des fichiers installés,
sans jamais remplacer un fichier de l&apos;utilisateur.
rinkbook-cli(1) fait le même travail sans fenêtres.
</translation>
    </message>
</context>
<context>
    <name>SourceRowWindow</name>
    <message>
        <source>Choose the Source Row</source>
        <translation>Choisir la ligne de la source</translation>
    </message>
    <message>
        <source>The row of the source for &lt;b&gt;%1&lt;/b&gt; (%2, %3; %4 G, %5 A, %6 GP in the pool):</source>
        <translation>La ligne de la source pour &lt;b&gt;%1&lt;/b&gt; (%2, %3; %4 B, %5 A, %6 PJ dans le pool) :</translation>
    </message>
    <message>
        <source>&amp;Search:</source>
        <translation>&amp;Chercher :</translation>
    </message>
    <message>
        <source>&amp;Remember this choice with the pool for later imports</source>
        <translation>&amp;Retenir ce choix avec le pool pour les prochaines importations</translation>
    </message>
    <message>
        <source>&amp;Choose</source>
        <translation>&amp;Choisir</translation>
    </message>
    <message>
        <source>The row carries the pool&apos;s own name: there is nothing to remember, so the next import asks again.</source>
        <translation>La ligne porte le nom même du pool : il n&apos;y a rien à retenir, la prochaine importation demandera de nouveau.</translation>
    </message>
</context>
<context>
    <name>StandingsColumn</name>
    <message>
        <source>Place</source>
        <translation>Rang</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Participant</translation>
    </message>
    <message>
        <source>Goals</source>
        <translation>Buts</translation>
    </message>
    <message>
        <source>Assists</source>
        <translation>Passes</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>Week Points</source>
        <translation>Pts sem.</translation>
    </message>
    <message>
        <source>Change</source>
        <translation>Variation</translation>
    </message>
    <message>
        <source>Season</source>
        <translation>Saison</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>Joueur</translation>
    </message>
    <message>
        <source>Team</source>
        <translation>Équipe</translation>
    </message>
    <message>
        <source>Games</source>
        <translation>Matchs</translation>
    </message>
    <message>
        <source>PPG</source>
        <translation>PPM</translation>
    </message>
    <message>
        <source>Picked by</source>
        <translation>Choisi par</translation>
    </message>
    <message>
        <source>W</source>
        <translation>V</translation>
    </message>
    <message>
        <source>SO</source>
        <translation>BL</translation>
    </message>
    <message>
        <source>OTL</source>
        <translation>DP</translation>
    </message>
</context>
<context>
    <name>Update</name>
    <message>
        <source>No pick of the pool was found in %1, so no statistics changed and every client&apos;s week points are now 0.<byte value="xd"/>Parse the statistics page that lists the pool&apos;s players, then update again.</source>
        <translation>Aucun choix du pool n&apos;a été trouvé dans %1 : aucune statistique n&apos;a changé et le pointage de la semaine de chaque participant est maintenant 0.<byte value="xd"/>Analysez la page de statistiques qui liste les joueurs du pool, puis refaites la mise à jour.</translation>
    </message>
    <message>
        <source>The parsed statistics could not be read, so nothing was updated.<byte value="xd"/></source>
        <translation>Les statistiques analysées n&apos;ont pas pu être lues : rien n&apos;a été mis à jour.<byte value="xd"/></translation>
    </message>
    <message>
        <source>The team list could not be read, so nothing was updated.<byte value="xd"/></source>
        <translation>La liste des équipes n&apos;a pas pu être lue : rien n&apos;a été mis à jour.<byte value="xd"/></translation>
    </message>
    <message>
        <source>Enter Date of update<byte value="xd"/> or Press Enter for<byte value="xd"/>todays date-<byte value="xd"/><byte value="xd"/></source>
        <translation>Entrez la date de mise à jour<byte value="xd"/> ou appuyez sur Entrée pour<byte value="xd"/>la date du jour-<byte value="xd"/><byte value="xd"/></translation>
    </message>
    <message>
        <source>DATE OF UPDATE</source>
        <translation>DATE DE MISE À JOUR</translation>
    </message>
    <message>
        <source>The date cannot hold a line break, a tab or another control character.<byte value="xd"/>Please type it again.</source>
        <translation>La date ne peut pas contenir de saut de ligne, de tabulation ni d&apos;autre caractère de contrôle.<byte value="xd"/>Veuillez la retaper.</translation>
    </message>
    <message>
        <source>The date cannot hold a double quote or a character outside the Latin-1 set.<byte value="xd"/>Please type it again.</source>
        <translation>La date ne peut pas contenir de guillemet droit ni de caractère hors du jeu Latin-1.<byte value="xd"/>Veuillez la retaper.</translation>
    </message>
    <message>
        <source>The update could not be completed; the pool files were not changed.<byte value="xd"/></source>
        <translation>La mise à jour n&apos;a pas pu être terminée; les fichiers du pool n&apos;ont pas changé.<byte value="xd"/></translation>
    </message>
    <message>
        <source>The pool file could not be read again; the values from before the update were put back.<byte value="xd"/></source>
        <translation>Le fichier du pool n&apos;a pas pu être relu; les valeurs d&apos;avant la mise à jour ont été remises.<byte value="xd"/></translation>
    </message>
    <message>
        <source>An update is already running.<byte value="xd"/>Finish or cancel it first.</source>
        <translation>Une mise à jour est déjà en cours.<byte value="xd"/>Terminez-la ou annulez-la d&apos;abord.</translation>
    </message>
    <message>
        <source>Open a file first</source>
        <translation>Ouvrez d&apos;abord un fichier</translation>
    </message>
</context>
<context>
    <name>WindowStyle</name>
    <message>
        <source>Clear</source>
        <translation>Effacer</translation>
    </message>
    <message>
        <source>Empties the box</source>
        <translation>Vide la case</translation>
    </message>
</context>
<context>
    <name>cli_import</name>
    <message>
        <source>rinkbook-cli: the pool %1 is saved; its new team codes are not in %2.
</source>
        <translation>rinkbook-cli : le pool %1 est enregistré; ses nouveaux codes d&apos;équipe ne sont pas dans %2.
</translation>
    </message>
    <message>
        <source>rinkbook-cli: the pool %1 is saved; the players&apos; ids and chosen names are not remembered.
</source>
        <translation>rinkbook-cli : le pool %1 est enregistré; les identifiants et les noms choisis des joueurs ne sont pas retenus.
</translation>
    </message>
</context>
<context>
    <name>rinkbook-cli</name>
    <message>
        <source>this verb&apos;s usage</source>
        <translation>l&apos;utilisation de cette commande</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>option inconnue %1</translation>
    </message>
    <message>
        <source>%1 needs a value</source>
        <translation>%1 demande une valeur</translation>
    </message>
    <message>
        <source>%1 takes no value</source>
        <translation>%1 ne prend pas de valeur</translation>
    </message>
    <message>
        <source>%1 given twice</source>
        <translation>%1 donnée deux fois</translation>
    </message>
    <message>
        <source>standard input (-) can be only one of the files</source>
        <translation>l&apos;entrée standard (-) ne peut être qu&apos;un seul des fichiers</translation>
    </message>
    <message>
        <source>standard input</source>
        <translation>entrée standard</translation>
    </message>
    <message>
        <source>There is no standard input.</source>
        <translation>Il n&apos;y a pas d&apos;entrée standard.</translation>
    </message>
    <message>
        <source>It holds more than %1 MB: far more than any source, so it was not read.</source>
        <translation>Elle contient plus de %1 Mo : bien plus que n&apos;importe quelle source, elle n&apos;a donc pas été lue.</translation>
    </message>
    <message>
        <source>It could not be read.</source>
        <translation>Elle n&apos;a pas pu être lue.</translation>
    </message>
    <message>
        <source>a PDF file is not written to a terminal; redirect standard output or name a file</source>
        <translation>un fichier PDF ne s&apos;écrit pas dans un terminal; redirigez la sortie standard ou nommez un fichier</translation>
    </message>
</context>
<context>
    <name>rinkbook::AboutWindow</name>
    <message>
        <source>Rinkbook allows you to manage a hockey pool with unlimited clients. Clients will be allowed 1 pick from each box for a total of 14 picks. The Hockey Players in each box are decided by you. Rinkbook will then keep track of all clients and their picks.
Check for updated versions regularly.</source>
        <translation>Rinkbook vous permet de gérer un pool de hockey avec un nombre illimité de participants. Chaque participant a droit à 1 choix par groupe, pour un total de 14 choix. C&apos;est vous qui décidez des joueurs de chaque groupe. Rinkbook suit ensuite tous les participants et leurs choix.
Vérifiez régulièrement s&apos;il existe une version plus récente.</translation>
    </message>
    <message>
        <source>About Rinkbook Version 1.4</source>
        <translation>À propos de Rinkbook version 1.4</translation>
    </message>
    <message>
        <source> Rinkbook version 1.0.1</source>
        <translation> Rinkbook version 1.0.1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>rinkbook::DisclaimerWindow</name>
    <message>
        <source>RINKBOOK is distributed AS IS. Any expressed or implied warranties, including, but not limited to, warranties of merchantability and fitness for ANY use or purpose are specifically disclaimed. In no event shall the author be liable for ANY loss of profit or damage including, but not limited to special, consequential, incidental, or other damages.</source>
        <translation>RINKBOOK est distribué TEL QUEL. Toute garantie expresse ou implicite, y compris, sans s&apos;y limiter, les garanties de qualité marchande et d&apos;adéquation à QUELQUE usage que ce soit, est expressément exclue. L&apos;auteur ne pourra en aucun cas être tenu responsable de QUELQUE perte de profit ou dommage que ce soit, y compris, sans s&apos;y limiter, les dommages spéciaux, indirects, accessoires ou autres.</translation>
    </message>
    <message>
        <source>RINKBOOK Disclaimer</source>
        <translation>Avis de non-responsabilité de RINKBOOK</translation>
    </message>
    <message>
        <source>DICLAIMER</source>
        <translation>DÉCHAGE</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>rinkbook::GetPickWindow</name>
    <message>
        <source>Select Picks</source>
        <translation>Choix des participants</translation>
    </message>
    <message>
        <source>Client Name</source>
        <translation>Nom du participant</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Select Client&apos;s picks and enter client&apos;s name.</source>
        <translation>Choisissez les joueurs du participant et tapez son nom.</translation>
    </message>
    <message>
        <source>Append</source>
        <translation>Ajouter</translation>
    </message>
    <message>
        <source>Enter Number of Clients</source>
        <translation>Entrez le nombre de participants</translation>
    </message>
    <message>
        <source>Number of Clients</source>
        <translation>Nombre de participants</translation>
    </message>
    <message>
        <source>name must be less than17 Characters long.</source>
        <translation>le nom doit faire moins de17 caractères.</translation>
    </message>
    <message>
        <source>You missed a pick!</source>
        <translation>Vous avez oublié un choix!</translation>
    </message>
    <message>
        <source>Pick missing</source>
        <translation>Choix manquant</translation>
    </message>
    <message>
        <source>Please Enter Client&apos;s Name.</source>
        <translation>Veuillez entrer le nom du participant.</translation>
    </message>
    <message>
        <source>Client name</source>
        <translation>Nom du participant</translation>
    </message>
    <message>
        <source>This pool is open and is being updated.<byte value="xd"/>Finish the update first, then save the new clients.</source>
        <translation>Ce pool est ouvert et en cours de mise à jour.<byte value="xd"/>Terminez d&apos;abord la mise à jour, puis enregistrez les nouveaux participants.</translation>
    </message>
    <message>
        <source>The pool could not be saved.<byte value="xd"/></source>
        <translation>Le pool n&apos;a pas pu être enregistré.<byte value="xd"/></translation>
    </message>
    <message>
        <source>The clients could not be appended.<byte value="xd"/></source>
        <translation>Les participants n&apos;ont pas pu être ajoutés.<byte value="xd"/></translation>
    </message>
    <message>
        <source>You must reopen this file <byte value="xd"/>to be able to see the append.</source>
        <translation>Vous devez rouvrir ce fichier <byte value="xd"/>pour voir les participants ajoutés.</translation>
    </message>
</context>
<context>
    <name>rinkbook::GoalieWindow</name>
    <message>
        <source>Goalie Statistics - %1</source>
        <translation>Statistiques des gardiens - %1</translation>
    </message>
    <message>
        <source>Scoring: %1</source>
        <translation>Pointage : %1</translation>
    </message>
    <message>
        <source>The pool&apos;s scoring rules could not be read: %1</source>
        <translation>Les règles de pointage du pool sont illisibles : %1</translation>
    </message>
    <message>
        <source>The season&apos;s totals as of the last update. An import from a source with goalies&apos; statistics replaces them.</source>
        <translation>Les totaux de la saison à la dernière mise à jour. Une importation d&apos;une source avec les statistiques des gardiens les remplace.</translation>
    </message>
    <message>
        <source>Goalies</source>
        <translation>Gardiens</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>Joueur</translation>
    </message>
    <message>
        <source>Team</source>
        <translation>Équipe</translation>
    </message>
    <message>
        <source>Wins</source>
        <translation>Victoires</translation>
    </message>
    <message>
        <source>Shutouts</source>
        <translation>Blanchissages</translation>
    </message>
    <message>
        <source>OT Losses</source>
        <translation>Défaites en prol.</translation>
    </message>
    <message>
        <source>The pool has no goalie: no pick plays in goal (position G).</source>
        <translation>Le pool n&apos;a aucun gardien : aucun choix ne joue devant le filet (position G).</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>The pool&apos;s rules count no win, shutout or OT loss; set them on the Scoring tab of Season &gt; Pool Details... first.</source>
        <translation>Les règles du pool ne comptent ni victoire, ni blanchissage, ni défaite en prolongation; définissez-les d&apos;abord dans l&apos;onglet Pointage de Saison &gt; Détails du pool…</translation>
    </message>
    <message>
        <source>Row %1 (%2): %3 must be a whole number from 0 to 32767; nothing was saved.</source>
        <translation>Ligne %1 (%2) : %3 doit être un nombre entier de 0 à 32767; rien n&apos;a été enregistré.</translation>
    </message>
    <message>
        <source>The goalies&apos; statistics could not be saved; the pool is as it was.</source>
        <translation>Les statistiques des gardiens n&apos;ont pas pu être enregistrées; le pool est tel qu&apos;il était.</translation>
    </message>
    <message>
        <source>Goalies&apos; statistics saved</source>
        <translation>Statistiques des gardiens enregistrées</translation>
    </message>
</context>
<context>
    <name>rinkbook::GuideWindow</name>
    <message>
        <source>Step by step internet updates.</source>
        <translation>Mises à jour par Internet, étape par étape.</translation>
    </message>
    <message>
        <source>System Requirements</source>
        <translation>Configuration requise</translation>
    </message>
    <message>
        <source>Any IBM or compatible</source>
        <translation>Tout IBM ou compatible</translation>
    </message>
    <message>
        <source>Internet access</source>
        <translation>Accès à Internet</translation>
    </message>
    <message>
        <source>Step 1:  Load your browser and access cbssportsline home page.</source>
        <translation>Étape 1 :  Lancez votre navigateur et allez à la page d&apos;accueil de cbssportsline.</translation>
    </message>
    <message>
        <source>Step 2:  Find the web page with N.H.L sortable statistics.</source>
        <translation>Étape 2 :  Trouvez la page Web des statistiques triables de la L.N.H.</translation>
    </message>
    <message>
        <source>Step 3:  Bookmark or save as favorite depending on browser.</source>
        <translation>Étape 3 :  Ajoutez-la aux signets ou aux favoris selon le navigateur.</translation>
    </message>
    <message>
        <source>Step 3:  Once page is completely shown, save as file from menu.</source>
        <translation>Étape 3 :  Une fois la page entièrement affichée, enregistrez-la par le menu.</translation>
    </message>
    <message>
        <source>Step 4:  A pop up window asks for a file name.</source>
        <translation>Étape 4 :  Une fenêtre demande un nom de fichier.</translation>
    </message>
    <message>
        <source>Step 5:  Choose a descriptive filename. note:eight characters max for win3.1</source>
        <translation>Étape 5 :  Choisissez un nom parlant. note:huit caractères au plus sous win3.1</translation>
    </message>
    <message>
        <source>Step 6:  Click okay then disconnect from Internet and close browser.</source>
        <translation>Étape 6 :  Cliquez sur OK, puis déconnectez-vous d&apos;Internet et fermez le navigateur.</translation>
    </message>
    <message>
        <source>Step 7:  Load in Rinkbook</source>
        <translation>Étape 7 :  Lancez Rinkbook</translation>
    </message>
    <message>
        <source>Step 8.  Select parse file from Internet menu or click parse picture.</source>
        <translation>Étape 8.  Choisissez l&apos;analyse du fichier dans le menu Internet ou cliquez sur son image.</translation>
    </message>
    <message>
        <source>Step 9:  Choose the filename you got from the net and double click it.</source>
        <translation>Étape 9 :  Trouvez le fichier reçu d&apos;Internet et double-cliquez dessus.</translation>
    </message>
    <message>
        <source>Step 10: If pool already in progress go to step 18.</source>
        <translation>Étape 10 : Si le pool est déjà commencé, passez à l&apos;étape 18.</translation>
    </message>
    <message>
        <source>Step 11: To create a new pool, select make new picksfile from menu</source>
        <translation>Étape 11 : Pour créer un pool, choisissez le nouveau fichier de choix dans le menu</translation>
    </message>
    <message>
        <source>Step 12: Select 98 Hockey players for your clients to choose from.</source>
        <translation>Étape 12 : Choisissez 98 joueurs de hockey parmi lesquels vos participants choisiront.</translation>
    </message>
    <message>
        <source>Step 13: Carefully choose to balance out choices. note: first seven go into the first box </source>
        <translation>Étape 13 : Choisissez avec soin pour équilibrer. note : les sept premiers vont dans le premier groupe </translation>
    </message>
    <message>
        <source>         and the next seven go into the second box etc.</source>
        <translation>           et les sept suivants dans le deuxième groupe, etc.</translation>
    </message>
    <message>
        <source>Step 14: Select parse file from menu or click parse picture again and do as before.</source>
        <translation>Étape 14 : Rechoisissez l&apos;analyse du fichier ou recliquez sur son image et refaites pareil.</translation>
    </message>
    <message>
        <source>Step 15: Select create menu and click make new pool.</source>
        <translation>Étape 15 : Ouvrez le menu Créer et cliquez sur le nouveau pool.</translation>
    </message>
    <message>
        <source>Step 16: Enter all information. After entering all info click the</source>
        <translation>Étape 16 : Entrez tous les renseignements. Ensuite, cliquez sur le</translation>
    </message>
    <message>
        <source>         save button to save the hockey pool file.</source>
        <translation>           bouton Enregistrer pour enregistrer le fichier du pool.</translation>
    </message>
    <message>
        <source>Step 17: Name file (example mypool.DAT). File must have the extension .DAT Click OK</source>
        <translation>Étape 17 : Nommez le fichier (p. ex. monpool.DAT). Il doit finir par .DAT Cliquez sur OK</translation>
    </message>
    <message>
        <source>Step 18: Select file menu and click open and choose your hockey pool file.</source>
        <translation>Étape 18 : Ouvrez le menu Fichier, cliquez sur Ouvrir et choisissez le fichier du pool.</translation>
    </message>
    <message>
        <source>Step 19: Select internet update from menu or click picture.</source>
        <translation>Étape 19 : Choisissez la mise à jour Internet dans le menu ou cliquez sur son image.</translation>
    </message>
    <message>
        <source>Step 20: Stats will be updated automatically.</source>
        <translation>Étape 20 : Les stats seront mises à jour automatiquement.</translation>
    </message>
</context>
<context>
    <name>rinkbook::HelpWindow</name>
    <message>
        <source>Rinkbook Help</source>
        <translation>Aide de Rinkbook</translation>
    </message>
    <message>
        <source>Contents</source>
        <translation>Sommaire</translation>
    </message>
    <message>
        <source>The help file %1 could not be read.</source>
        <translation>Le fichier d&apos;aide %1 n&apos;a pas pu être lu.</translation>
    </message>
</context>
<context>
    <name>rinkbook::InternetUpdateWindow</name>
    <message>
        <source>Internet updating requires a file named parsed.txt.This file is automatically generated when you use the Parse Internet File menu item in the Internet menu. Please read instructions there. There is a demo parsed.txt file included but this file will be updated when you parse a new file.</source>
        <translation>La mise à jour par Internet exige un fichier nommé parsed.txt.Ce fichier est créé automatiquement quand vous utilisez l&apos;élément Analyser le fichier Internet du menu Internet. Veuillez lire les instructions qui s&apos;y trouvent. Un fichier parsed.txt de démonstration est fourni, mais il sera remplacé quand vous analyserez un nouveau fichier.</translation>
    </message>
    <message>
        <source>Internet Updating</source>
        <translation>Mise à jour par Internet</translation>
    </message>
    <message>
        <source>Searching for Player</source>
        <translation>Recherche du joueur</translation>
    </message>
    <message>
        <source>Pick</source>
        <translation>Choix</translation>
    </message>
    <message>
        <source>Parsed Internet file</source>
        <translation>Fichier analysé</translation>
    </message>
    <message>
        <source>Internet Search</source>
        <translation>Recherche Internet</translation>
    </message>
    <message>
        <source>Found Player</source>
        <translation>Joueur trouvé</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Démarrer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>rinkbook::MainWindow</name>
    <message>
        <source>The pool&apos;s files were changed by another program; they have been read again.</source>
        <translation>Les fichiers du pool ont été modifiés par un autre programme; ils ont été relus.</translation>
    </message>
    <message>
        <source>File</source>
        <translation>Fichier</translation>
    </message>
    <message>
        <source>O&amp;pen...</source>
        <translation>&amp;Ouvrir…</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Quitter</translation>
    </message>
    <message>
        <source>Update Stats</source>
        <translation>Mise à jour</translation>
    </message>
    <message>
        <source>Manual Update</source>
        <translation>Mise à jour manuelle</translation>
    </message>
    <message>
        <source>View</source>
        <translation>Affichage</translation>
    </message>
    <message>
        <source>All Client Stats...</source>
        <translation>Statistiques de tous les participants…</translation>
    </message>
    <message>
        <source>All Players Stats...</source>
        <translation>Statistiques de tous les joueurs…</translation>
    </message>
    <message>
        <source>Single Clients...</source>
        <translation>Un participant…</translation>
    </message>
    <message>
        <source>Create</source>
        <translation>Créer</translation>
    </message>
    <message>
        <source>Make New Pool...</source>
        <translation>Nouveau pool…</translation>
    </message>
    <message>
        <source>Append to Pool...</source>
        <translation>Ajouter au pool…</translation>
    </message>
    <message>
        <source>Create New Pickfile...</source>
        <translation>Nouveau fichier de choix…</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Imprimer</translation>
    </message>
    <message>
        <source>Print Setup</source>
        <translation>Configuration de l&apos;impression</translation>
    </message>
    <message>
        <source>Print Clients STATS</source>
        <translation>Imprimer les STATISTIQUES des participants</translation>
    </message>
    <message>
        <source>Print Clients Only</source>
        <translation>Imprimer les participants seulement</translation>
    </message>
    <message>
        <source>Print Players STATS</source>
        <translation>Imprimer les STATISTIQUES des joueurs</translation>
    </message>
    <message>
        <source>Print Submit Form</source>
        <translation>Imprimer le formulaire de choix</translation>
    </message>
    <message>
        <source>Internet</source>
        <translation>Internet</translation>
    </message>
    <message>
        <source>Parse Internet File...</source>
        <translation>Analyser le fichier Internet…</translation>
    </message>
    <message>
        <source>Internet Update...</source>
        <translation>Mise à jour par Internet…</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Aide</translation>
    </message>
    <message>
        <source>Help...</source>
        <translation>Aide…</translation>
    </message>
    <message>
        <source>Disclaimer...</source>
        <translation>Avis de non-responsabilité…</translation>
    </message>
    <message>
        <source>About</source>
        <translation>À propos</translation>
    </message>
    <message>
        <source>Internet Step by Step</source>
        <translation>Internet pas à pas</translation>
    </message>
    <message>
        <source>Rinkbook requires 800X600 or better.<byte value="xd"/>Go to Windows setup and change the<byte value="xd"/>resolution or check your video card<byte value="xd"/> documentation.</source>
        <translation>Rinkbook exige 800X600 ou mieux.<byte value="xd"/>Allez dans la configuration de Windows et changez la<byte value="xd"/>résolution ou consultez la documentation<byte value="xd"/> de votre carte vidéo.</translation>
    </message>
    <message>
        <source>Screen Resolution too low</source>
        <translation>Résolution d&apos;écran trop basse</translation>
    </message>
    <message>
        <source>The pool could not be opened.<byte value="xd"/>%1</source>
        <translation>Le pool n&apos;a pas pu être ouvert.<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>The pool could not be read back from its data file.<byte value="xd"/>%1<byte value="xd"/>The pool stays as it was before the report.</source>
        <translation>Le pool n&apos;a pas pu être relu à partir de son fichier de données.<byte value="xd"/>%1<byte value="xd"/>Le pool reste tel qu&apos;il était avant le rapport.</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Ouvrir</translation>
    </message>
    <message>
        <source>View client stats.</source>
        <translation>Stats des participants.</translation>
    </message>
    <message>
        <source>View hockey player stats.</source>
        <translation>Stats des joueurs.</translation>
    </message>
    <message>
        <source>Make pool.</source>
        <translation>Créer un pool.</translation>
    </message>
    <message>
        <source>Printer Setup</source>
        <translation>Config. imprimante</translation>
    </message>
    <message>
        <source>Print players stats.</source>
        <translation>Imprimer stats joueurs.</translation>
    </message>
    <message>
        <source>Print all stats.</source>
        <translation>Imprimer toutes les stats.</translation>
    </message>
    <message>
        <source>Parse internet file</source>
        <translation>Analyser fichier Internet</translation>
    </message>
    <message>
        <source>Internet update.</source>
        <translation>Mise à jour Internet.</translation>
    </message>
    <message>
        <source>Pick a choice.</source>
        <translation>Faites un choix.</translation>
    </message>
    <message>
        <source>The program&apos;s title picture</source>
        <translation>L&apos;image titre du programme</translation>
    </message>
</context>
<context>
    <name>rinkbook::ParserWindow</name>
    <message>
        <source>Do you want to Disconnect ?
<byte value="xd"/>If you have a cable modem
<byte value="xd"/>or want to stay online click no.</source>
        <translation>Voulez-vous vous déconnecter ?
<byte value="xd"/>Si vous avez un modem câble
<byte value="xd"/>ou voulez rester en ligne, cliquez sur Non.</translation>
    </message>
    <message>
        <source>Parser</source>
        <translation>Analyseur</translation>
    </message>
    <message>
        <source>This window downloads a text file from the internet and turns it into a form that Rinkbook understands. The result updates your pool and lets you modify the picks file. Only the statistics site&apos;s sortable year-to-date NHL statistics page is understood, and its address changes every year: check it before you press Start.</source>
        <translation>Cette fenêtre télécharge un fichier texte d&apos;Internet et le met sous une forme que Rinkbook comprend. Le résultat met votre pool à jour et vous permet de modifier le fichier de choix. Seule la page des statistiques triables de la LNH depuis le début de la saison du site de statistiques est comprise, et son adresse change chaque année : vérifiez-la avant d&apos;appuyer sur Démarrer.</translation>
    </message>
    <message>
        <source>Url of page to download</source>
        <translation>Adresse de la page à télécharger</translation>
    </message>
    <message>
        <source>Parsing Progress</source>
        <translation>Progression</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Démarrer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Messages</source>
        <translation>Messages</translation>
    </message>
    <message>
        <source>The address could not be saved in url.txt.<byte value="xd"/></source>
        <translation>L&apos;adresse n&apos;a pas pu être enregistrée dans url.txt.<byte value="xd"/></translation>
    </message>
    <message>
        <source>Please wait while downloading file.</source>
        <translation>Veuillez patienter pendant le téléchargement.</translation>
    </message>
    <message>
        <source>No HTTP client.</source>
        <translation>Aucun client HTTP.</translation>
    </message>
    <message>
        <source>Internet disconnection</source>
        <translation>Déconnexion d&apos;Internet</translation>
    </message>
    <message>
        <source>The page could not be stored.<byte value="xd"/></source>
        <translation>La page n&apos;a pas pu être enregistrée.<byte value="xd"/></translation>
    </message>
</context>
<context>
    <name>rinkbook::PeopleWindow</name>
    <message>
        <source>Participants - %1</source>
        <translation>Participants - %1</translation>
    </message>
    <message>
        <source>One plain address each (name@example.org). Paste a column of addresses from a spreadsheet with Ctrl+V: it fills the rows from the current one down.</source>
        <translation>Une seule adresse simple par participant (nom@example.org). Collez une colonne d&apos;adresses d&apos;un tableur avec Ctrl+V : elle remplit les lignes à partir de la ligne courante.</translation>
    </message>
    <message>
        <source>Participants</source>
        <translation>Participants</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Participant</translation>
    </message>
    <message>
        <source>Email</source>
        <translation>Courriel</translation>
    </message>
    <message>
        <source>Display Name</source>
        <translation>Nom affiché</translation>
    </message>
    <message>
        <source>Paid</source>
        <translation>Payé</translation>
    </message>
    <message>
        <source>No Mail</source>
        <translation>Sans courriel</translation>
    </message>
    <message>
        <source>&amp;Paste Column</source>
        <translation>&amp;Coller la colonne</translation>
    </message>
    <message>
        <source>&amp;Import CSV...</source>
        <translation>&amp;Importer un CSV…</translation>
    </message>
    <message>
        <source>E&amp;xport CSV...</source>
        <translation>E&amp;xporter un CSV…</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>The participants could not be read; the table starts empty.<byte value="xd"/>%1</source>
        <translation>Les participants n&apos;ont pas pu être lus; le tableau commence vide.<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>Row %1 (%2): the address &quot;%3&quot; %4.</source>
        <translation>Ligne %1 (%2) : l&apos;adresse « %3 » %4.</translation>
    </message>
    <message>
        <source>Row %1 (%2): the display name %3.</source>
        <translation>Ligne %1 (%2) : le nom affiché %3.</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>Nothing was saved.</source>
        <translation>%1<byte value="xd"/>Rien n&apos;a été enregistré.</translation>
    </message>
    <message>
        <source>The pool is being changed by another program (%1); try again.</source>
        <translation>Le pool est en cours de modification par un autre programme (%1); réessayez.</translation>
    </message>
    <message>
        <source>The participants could not be saved.<byte value="xd"/>%1</source>
        <translation>Les participants n&apos;ont pas pu être enregistrés.<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>The file was not imported.<byte value="xd"/>%1</source>
        <translation>Le fichier n&apos;a pas été importé.<byte value="xd"/>%1</translation>
    </message>
    <message>
        <source>The file was not written.<byte value="xd"/>%1</source>
        <translation>Le fichier n&apos;a pas été écrit.<byte value="xd"/>%1</translation>
    </message>
</context>
<context>
    <name>rinkbook::PicksBuilderWindow</name>
    <message>
        <source>This will make a new picksfile.The picksfile is used to display the hockey players in the Create-makepool menu item. To make a new picksfile click on 98 of the picks on the left. A counter will keep track of how many picks are left. When you choose the picks they are placed in the boxes on the makepool screen in the order that you click on them.     Exaaple: The first seven picks go into the first box, the next seven go into the second box etc.WARNING! The old picksfile will be overwritten so only do this at the beginning of the season. </source>
        <translation>Ceci crée un nouveau fichier de choix.Le fichier de choix sert à afficher les joueurs de hockey dans l&apos;élément Créer-nouveau pool. Pour créer un fichier de choix, cliquez sur 98 des joueurs de gauche. Un compteur indique combien il en reste. Les joueurs choisis sont placés dans les groupes de l&apos;écran du nouveau pool dans l&apos;ordre où vous cliquez.     Exenple : les sept premiers vont dans le premier groupe, les sept suivants dans le deuxième, etc.ATTENTION! L&apos;ancien fichier de choix sera remplacé : ne faites ceci qu&apos;au début de la saison. </translation>
    </message>
    <message>
        <source>This screen uses the parsed.txt file made from the file you downloaded from the internet. An example file is included but is absolutely out of date.</source>
        <translation>Cet écran utilise le fichier parsed.txt tiré du fichier téléchargé d&apos;Internet. Un fichier d&apos;exemple est fourni, mais il est tout à fait périmé.</translation>
    </message>
    <message>
        <source>MAKE NEW PICKSFILE</source>
        <translation>NOUVEAU FICHIER DE CHOIX</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Démarrer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Delete Last</source>
        <translation>Retirer dernier</translation>
    </message>
    <message>
        <source>File not found</source>
        <translation>Fichier introuvable</translation>
    </message>
    <message>
        <source>The parsed statistics cannot be read.<byte value="xd"/></source>
        <translation>Les statistiques analysées ne peuvent pas être lues.<byte value="xd"/></translation>
    </message>
    <message>
        <source>The picks file could not be written.<byte value="xd"/></source>
        <translation>Le fichier de choix n&apos;a pas pu être écrit.<byte value="xd"/></translation>
    </message>
    <message>
        <source>File Updated</source>
        <translation>Fichier mis à jour</translation>
    </message>
</context>
<context>
    <name>rinkbook::PlayerStatsWindow</name>
    <message>
        <source>RINKBOOK</source>
        <translation>RINKBOOK</translation>
    </message>
    <message>
        <source> Hockey Player Statistics</source>
        <translation> Statistiques des joueurs</translation>
    </message>
    <message>
        <source>Current File</source>
        <translation>Fichier ouvert</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Edit Player</source>
        <translation>Correction</translation>
    </message>
    <message>
        <source>Player</source>
        <translation>Joueur</translation>
    </message>
    <message>
        <source>Goals</source>
        <translation>Buts</translation>
    </message>
    <message>
        <source>Assists</source>
        <translation>Passes</translation>
    </message>
    <message>
        <source>Games</source>
        <translation>Matchs</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>HOCKEY PLAYER&apos;S STANDINGS AS OF %1</source>
        <translation>CLASSEMENT DES JOUEURS AU %1</translation>
    </message>
    <message>
        <source>Assist</source>
        <translation>Passes</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>APPG</source>
        <translation>PPM</translation>
    </message>
    <message>
        <source>The pool could not be read back from its data file.<byte value="xd"/>%1<byte value="xd"/>The pool stays as it was before the list.</source>
        <translation>Le pool n&apos;a pas pu être relu dans son fichier de données.<byte value="xd"/>%1<byte value="xd"/>Le pool reste comme il était avant la liste.</translation>
    </message>
    <message>
        <source>Player not found.</source>
        <translation>Joueur introuvable.</translation>
    </message>
    <message>
        <source>Please finish the update that is running first.</source>
        <translation>Veuillez d&apos;abord terminer la mise à jour en cours.</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>Nothing was changed.</source>
        <translation>%1<byte value="xd"/>Rien n&apos;a été changé.</translation>
    </message>
    <message>
        <source>No pick row holds %1 any more; nothing was stored.<byte value="xd"/>Find the player again.</source>
        <translation>Aucune ligne de choix ne contient plus %1; rien n&apos;a été enregistré.<byte value="xd"/>Cherchez de nouveau le joueur.</translation>
    </message>
    <message>
        <source>The pool could not be saved.<byte value="xd"/></source>
        <translation>Le pool n&apos;a pas pu être enregistré.<byte value="xd"/></translation>
    </message>
    <message>
        <source> Updated</source>
        <translation> Mis à jour</translation>
    </message>
    <message>
        <source>Edit another</source>
        <translation>Modifier un autre joueur?</translation>
    </message>
</context>
<context>
    <name>rinkbook::PoolDetailsWindow</name>
    <message>
        <source>Pool Details - %1</source>
        <translation>Détails du pool - %1</translation>
    </message>
    <message>
        <source>Pool details</source>
        <translation>Détails du pool</translation>
    </message>
    <message>
        <source>The pool&apos;s settings cannot be read, so nothing is saved over them until they are mended:
%1</source>
        <translation>Les paramètres du pool sont illisibles : rien n&apos;est enregistré par-dessus tant qu&apos;ils ne sont pas réparés :
%1</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Enregistrer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Pool</source>
        <translation>Pool</translation>
    </message>
    <message>
        <source>Prizes</source>
        <translation>Prix</translation>
    </message>
    <message>
        <source>The pool is being changed by another program (%1); try again.</source>
        <translation>Le pool est en cours de modification par un autre programme (%1); réessayez.</translation>
    </message>
    <message>
        <source>Nothing was saved.</source>
        <translation>Rien n&apos;a été enregistré.</translation>
    </message>
    <message>
        <source>The pool&apos;s details could not be saved.</source>
        <translation>Les détails du pool n&apos;ont pas pu être enregistrés.</translation>
    </message>
    <message>
        <source>Pool details saved in %1</source>
        <translation>Détails du pool enregistrés dans %1</translation>
    </message>
    <message>
        <source>Scoring</source>
        <translation>Pointage</translation>
    </message>
</context>
<context>
    <name>rinkbook::PoolStatusBar</name>
    <message>
        <source>No pool open</source>
        <translation>Aucun pool ouvert</translation>
    </message>
    <message>
        <source>1 client</source>
        <translation>1 participant</translation>
    </message>
    <message>
        <source>%1 clients</source>
        <translation>%1 participants</translation>
    </message>
    <message>
        <source>Updated %1</source>
        <translation>Mise à jour : %1</translation>
    </message>
</context>
<context>
    <name>rinkbook::PoolTab</name>
    <message>
        <source>Show the participants&apos; &amp;display names and the players&apos; full names</source>
        <translation>Afficher les &amp;noms affichés des participants et les noms complets des joueurs</translation>
    </message>
    <message>
        <source>A few words to the participants, shown under the title</source>
        <translation>Quelques mots aux participants, affichés sous le titre</translation>
    </message>
    <message>
        <source>The program&apos;s language</source>
        <translation>La langue du programme</translation>
    </message>
    <message>
        <source>English</source>
        <translation>Anglais</translation>
    </message>
    <message>
        <source>French</source>
        <translation>Français</translation>
    </message>
    <message>
        <source>Show the participants&apos; display names and the players&apos; full names</source>
        <translation>Afficher les noms affichés des participants et les noms complets des joueurs</translation>
    </message>
    <message>
        <source>&amp;Title:</source>
        <translation>&amp;Titre :</translation>
    </message>
    <message>
        <source>&amp;Note:</source>
        <translation>&amp;Note :</translation>
    </message>
    <message>
        <source>&amp;Language:</source>
        <translation>&amp;Langue :</translation>
    </message>
    <message>
        <source>The title heads the page and the PDF and is the mails&apos; subject; without one the pool&apos;s file name is used. The page may be public: leave display names off to show the pool&apos;s own names.</source>
        <translation>Le titre coiffe la page et le PDF et sert d&apos;objet aux courriels; sans titre, le nom de fichier du pool est utilisé. La page peut être publique : laissez les noms affichés désactivés pour montrer les noms du pool.</translation>
    </message>
</context>
<context>
    <name>rinkbook::PrinterSetupDialog</name>
    <message>
        <source>Print Setup</source>
        <translation>Configuration de l&apos;impression</translation>
    </message>
    <message>
        <source>Printer</source>
        <translation>Imprimante</translation>
    </message>
    <message>
        <source>No printer: the reports are saved as PDF files</source>
        <translation>Aucune imprimante : les rapports sont enregistrés en PDF</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Nom :</translation>
    </message>
    <message>
        <source>Paper</source>
        <translation>Papier</translation>
    </message>
    <message>
        <source>Si&amp;ze:</source>
        <translation>&amp;Format :</translation>
    </message>
    <message>
        <source>Orientation</source>
        <translation>Orientation</translation>
    </message>
    <message>
        <source>&amp;Portrait</source>
        <translation>&amp;Portrait</translation>
    </message>
    <message>
        <source>&amp;Landscape</source>
        <translation>Pa&amp;ysage</translation>
    </message>
</context>
<context>
    <name>rinkbook::PrizesTab</name>
    <message>
        <source>No &amp;prizes</source>
        <translation>Aucun &amp;prix</translation>
    </message>
    <message>
        <source>A &amp;fee from each participant:</source>
        <translation>Une &amp;cotisation par participant :</translation>
    </message>
    <message>
        <source>A fi&amp;xed pot:</source>
        <translation>Une cagnotte &amp;fixe :</translation>
    </message>
    <message>
        <source>Per &amp;cent of the pot:</source>
        <translation>&amp;Pourcentage de la cagnotte :</translation>
    </message>
    <message>
        <source>&amp;Amounts:</source>
        <translation>&amp;Montants :</translation>
    </message>
    <message>
        <source>Fee</source>
        <translation>Cotisation</translation>
    </message>
    <message>
        <source>Fixed pot</source>
        <translation>Cagnotte fixe</translation>
    </message>
    <message>
        <source>Per cent of the pot</source>
        <translation>Pourcentage de la cagnotte</translation>
    </message>
    <message>
        <source>Amounts</source>
        <translation>Montants</translation>
    </message>
    <message>
        <source>The pot</source>
        <translation>La cagnotte</translation>
    </message>
    <message>
        <source>C&amp;urrency:</source>
        <translation>&amp;Devise :</translation>
    </message>
    <message>
        <source>Currency</source>
        <translation>Devise</translation>
    </message>
    <message>
        <source>A fee counts the participants marked paid in Season &gt; Participants..., or every client when none are listed there.</source>
        <translation>Une cotisation compte les participants marqués payés dans Saison &gt; Participants…, ou tous les participants si aucun n&apos;y figure.</translation>
    </message>
    <message>
        <source>The paying places, 1st first</source>
        <translation>Les rangs payants, le 1er d&apos;abord</translation>
    </message>
    <message>
        <source>If the season ended now</source>
        <translation>Si la saison finissait maintenant</translation>
    </message>
    <message>
        <source>%1 &quot;%2&quot; is not an amount such as 10 or 12.50.</source>
        <translation>%1 « %2 » n&apos;est pas un montant comme 10 ou 12,50.</translation>
    </message>
    <message>
        <source>The fee</source>
        <translation>La cotisation</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not a per cent from 1 to 100.</source>
        <translation>« %1 » n&apos;est pas un pourcentage de 1 à 100.</translation>
    </message>
    <message>
        <source>Give the per cent of the pot of each paying place.</source>
        <translation>Donnez le pourcentage de la cagnotte de chaque rang payant.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; is not an amount such as 10 or 12.50.</source>
        <translation>« %1 » n&apos;est pas un montant comme 10 ou 12,50.</translation>
    </message>
    <message>
        <source>Give the amount of each paying place.</source>
        <translation>Donnez le montant de chaque rang payant.</translation>
    </message>
    <message>
        <source>The page shows no prizes.</source>
        <translation>La page n&apos;affiche aucun prix.</translation>
    </message>
    <message>
        <source>Pot: %1</source>
        <translation>Cagnotte : %1</translation>
    </message>
    <message>
        <source> (%1 each)</source>
        <translation> (%1 chacun)</translation>
    </message>
    <message>
        <source>%1: %2</source>
        <translation>%1 : %2</translation>
    </message>
    <message>
        <source>not given yet</source>
        <translation>pas encore fixée</translation>
    </message>
</context>
<context>
    <name>rinkbook::RecentPoolsMenu</name>
    <message>
        <source>Recent Pools</source>
        <translation>Pools récents</translation>
    </message>
    <message>
        <source>No pools opened yet</source>
        <translation>Aucun pool ouvert jusqu&apos;ici</translation>
    </message>
    <message>
        <source>%1 (not found)</source>
        <translation>%1 (introuvable)</translation>
    </message>
</context>
<context>
    <name>rinkbook::ScoringTab</name>
    <message>
        <source>Points per &amp;goal:</source>
        <translation>Points par &amp;but :</translation>
    </message>
    <message>
        <source>Points per &amp;assist:</source>
        <translation>Points par &amp;passe :</translation>
    </message>
    <message>
        <source>Points per goalie&apos;s &amp;win:</source>
        <translation>Points par &amp;victoire d&apos;un gardien :</translation>
    </message>
    <message>
        <source>Points per s&amp;hutout:</source>
        <translation>Points par b&amp;lanchissage :</translation>
    </message>
    <message>
        <source>Points per &amp;OT loss:</source>
        <translation>Points par &amp;défaite en prolongation :</translation>
    </message>
    <message>
        <source>Goal 1, assist 1 and the rest 0 is the pool&apos;s own count: goals + assists. Saving other rules scores every pick again by them in one change; each client&apos;s week points stay as they are, and Undo Last Change puts the rules and the points back.</source>
        <translation>But 1, passe 1 et le reste 0, c&apos;est le compte propre au pool : buts + passes. Enregistrer d&apos;autres règles recompte chaque choix d&apos;après elles en une seule modification; les points de la semaine de chaque participant restent tels quels, et Annuler la dernière modification remet les règles et les points.</translation>
    </message>
    <message>
        <source>The points now count: %1.</source>
        <translation>Les points comptent maintenant : %1.</translation>
    </message>
    <message>
        <source>The scoring rules could not be changed; the pool is as it was.</source>
        <translation>Les règles de pointage n&apos;ont pas pu être changées; le pool est tel qu&apos;il était.</translation>
    </message>
    <message>
        <source>Every pick scored again: %1</source>
        <translation>Chaque choix recompté : %1</translation>
    </message>
</context>
<context>
    <name>rinkbook::SeasonMenu</name>
    <message>
        <source>Undo Last Change</source>
        <translation>Annuler la dernière modification</translation>
    </message>
    <message>
        <source>Rename Pool...</source>
        <translation>Renommer le pool…</translation>
    </message>
    <message>
        <source>Season History...</source>
        <translation>Historique de la saison…</translation>
    </message>
    <message>
        <source>Print Preview...</source>
        <translation>Aperçu avant impression…</translation>
    </message>
    <message>
        <source>Export Standings...</source>
        <translation>Exporter le classement…</translation>
    </message>
    <message>
        <source>Participants...</source>
        <translation>Participants…</translation>
    </message>
    <message>
        <source>Send Standings...</source>
        <translation>Envoyer le classement…</translation>
    </message>
    <message>
        <source>Weekly Routine...</source>
        <translation>Tâche hebdomadaire…</translation>
    </message>
    <message>
        <source>Import Statistics...</source>
        <translation>Importer des statistiques…</translation>
    </message>
    <message>
        <source>New Season...</source>
        <translation>Nouvelle saison…</translation>
    </message>
    <message>
        <source>&amp;Season</source>
        <translation>&amp;Saison</translation>
    </message>
    <message>
        <source>Pool Details...</source>
        <translation>Détails du pool…</translation>
    </message>
    <message>
        <source>Export All...</source>
        <translation>Tout exporter…</translation>
    </message>
</context>
<context>
    <name>rinkbook::SendWindow</name>
    <message>
        <source>&amp;Send</source>
        <translation>En&amp;voyer</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>Send Standings - %1</source>
        <translation>Envoyer le classement - %1</translation>
    </message>
    <message>
        <source>Recipients</source>
        <translation>Destinataires</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Participant</translation>
    </message>
    <message>
        <source>Address</source>
        <translation>Adresse</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Résultat</translation>
    </message>
    <message>
        <source>Preview</source>
        <translation>Aperçu</translation>
    </message>
    <message>
        <source>Sent</source>
        <translation>Envoyés</translation>
    </message>
    <message>
        <source>Nobody has an address yet: enter them in Season &gt; Participants...</source>
        <translation>Personne n&apos;a encore d&apos;adresse : saisissez-les dans Saison &gt; Participants…</translation>
    </message>
    <message>
        <source>(no address)</source>
        <translation>(aucune adresse)</translation>
    </message>
    <message>
        <source>%1 messages to send from %2 through %3.</source>
        <translation>%1 messages à envoyer depuis %2, par %3.</translation>
    </message>
    <message>
        <source>%1 messages to send from %2 through %3, each with standings.pdf.</source>
        <translation>%1 messages à envoyer depuis %2, par %3, chacun avec standings.pdf.</translation>
    </message>
    <message>
        <source>To: %1
Subject: %2</source>
        <translation>À : %1
Objet : %2</translation>
    </message>
    <message>
        <source>To: %1
Subject: %2
Attached: standings.pdf (%3 KB)</source>
        <translation>À : %1
Objet : %2
Pièce jointe : standings.pdf (%3 Ko)</translation>
    </message>
    <message>
        <source>Send Standings</source>
        <translation>Envoyer le classement</translation>
    </message>
    <message>
        <source>&amp;Stop</source>
        <translation>&amp;Arrêter</translation>
    </message>
    <message>
        <source>Sending...</source>
        <translation>Envoi en cours…</translation>
    </message>
    <message>
        <source>sent</source>
        <translation>envoyé</translation>
    </message>
    <message>
        <source>Sent %1 of %2, %3 not sent</source>
        <translation>%1 envoyés sur %2, %3 non envoyés</translation>
    </message>
    <message>
        <source>Sent %1 of %2</source>
        <translation>%1 envoyés sur %2</translation>
    </message>
    <message>
        <source>%1
The results could not be kept in the season history: %2</source>
        <translation>%1
Les résultats n&apos;ont pas pu être conservés dans l&apos;historique de la saison : %2</translation>
    </message>
    <message>
        <source>Done: %1 sent, %2 not sent. Send them again with rinkbook-cli mail --only-failed, or here once the problem is solved.</source>
        <translation>Terminé : %1 envoyés, %2 non envoyés. Renvoyez-les avec rinkbook-cli mail --only-failed, ou d&apos;ici une fois le problème réglé.</translation>
    </message>
    <message>
        <source>Done: %1 sent, %2 not sent.</source>
        <translation>Terminé : %1 envoyés, %2 non envoyés.</translation>
    </message>
    <message>
        <source>Stopping after the message under way...</source>
        <translation>Arrêt après le message en cours…</translation>
    </message>
    <message>
        <source>The password of %1 at %2:</source>
        <translation>Le mot de passe de %1 sur %2 :</translation>
    </message>
    <message>
        <source>&amp;Keep it in the desktop&apos;s keyring</source>
        <translation>&amp;Le conserver dans le trousseau de clés du bureau</translation>
    </message>
    <message>
        <source>Nothing was sent: no password was given.</source>
        <translation>Rien n&apos;a été envoyé : aucun mot de passe n&apos;a été donné.</translation>
    </message>
    <message>
        <source>The password could not be kept in the keyring: %1</source>
        <translation>Le mot de passe n&apos;a pas pu être conservé dans le trousseau : %1</translation>
    </message>
</context>
<context>
    <name>rinkbook::StandingsWindow</name>
    <message>
        <source>RINKBOOK Player&apos;s Statistics</source>
        <translation>RINKBOOK Statistiques des participants</translation>
    </message>
    <message>
        <source>Pool Player</source>
        <translation>Participant</translation>
    </message>
    <message>
        <source>Total Goals</source>
        <translation>Total buts</translation>
    </message>
    <message>
        <source>Total Assists</source>
        <translation>Total passes</translation>
    </message>
    <message>
        <source>Total Points</source>
        <translation>Total points</translation>
    </message>
    <message>
        <source>Week Points</source>
        <translation>Pts semaine</translation>
    </message>
    <message>
        <source>Hockey Player</source>
        <translation>Joueur de hockey</translation>
    </message>
    <message>
        <source>Team</source>
        <translation>Équipe</translation>
    </message>
    <message>
        <source>Goals</source>
        <translation>Buts</translation>
    </message>
    <message>
        <source>Assists</source>
        <translation>Passes</translation>
    </message>
    <message>
        <source>Games</source>
        <translation>Matchs</translation>
    </message>
    <message>
        <source>Points</source>
        <translation>Points</translation>
    </message>
    <message>
        <source>APPG</source>
        <translation>PPM</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>DATE %1 Players Standing  %2 </source>
        <translation>DATE %1 Classement du participant  %2 </translation>
    </message>
    <message>
        <source>This client has %1 picks; the first %2 are shown.</source>
        <translation>Ce participant a %1 choix; les %2 premiers sont affichés.</translation>
    </message>
</context>
<context>
    <name>rinkbook::StatsEntryWindow</name>
    <message>
        <source>Enter the Player&apos;s Stats with the keyboard number keypad. Make sure the numlock key on your keyboard is active. Press either enter key after each entry.                           If you use the screen number pad you must click next after goals and assist then  click OK after games.</source>
        <translation>Entrez les stats du joueur avec le pavé numérique du clavier. Assurez-vous que la touche Verr num est activée. Appuyez sur l&apos;une ou l&apos;autre touche Entrée après chaque donnée.                           Si vous utilisez le pavé de l&apos;écran, cliquez sur Suivant après les buts et les passes, puis  sur OK après les matchs.</translation>
    </message>
    <message>
        <source>Update picks</source>
        <translation>Mise à jour des choix</translation>
    </message>
    <message>
        <source>Goals</source>
        <translation>Buts</translation>
    </message>
    <message>
        <source>Assists</source>
        <translation>Passes</translation>
    </message>
    <message>
        <source>Games</source>
        <translation>Matchs</translation>
    </message>
    <message>
        <source>Next</source>
        <translation>Suivant</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Goals is too big.</source>
        <translation>Le nombre de buts est trop grand.</translation>
    </message>
    <message>
        <source>Assist is too big.</source>
        <translation>Le nombre de passe est trop grand.</translation>
    </message>
    <message>
        <source>Games is too big.</source>
        <translation>Le nombre de matchs est trop grand.</translation>
    </message>
    <message>
        <source>Assists is too big.</source>
        <translation>Le nombre de passes est trop grand.</translation>
    </message>
    <message>
        <source>Goals is below 0.</source>
        <translation>Le nombre de buts est sous 0.</translation>
    </message>
    <message>
        <source>Assists is below 0.</source>
        <translation>Le nombre de passes est sous 0.</translation>
    </message>
    <message>
        <source>Games is below 0.</source>
        <translation>Le nombre de matchs est sous 0.</translation>
    </message>
    <message>
        <source>You entered 0 for goals.</source>
        <translation>Vous avez entré 0 pour les buts.</translation>
    </message>
    <message>
        <source>You entered 0 for assists.</source>
        <translation>Vous avez entré 0 pour les passes.</translation>
    </message>
    <message>
        <source>%1<byte value="xd"/>Do you want to continue?</source>
        <translation>%1<byte value="xd"/>Voulez-vous continuer?</translation>
    </message>
    <message>
        <source>Zirara Dude</source>
        <translation>Zirara mon chum</translation>
    </message>
</context>
<context>
    <name>rinkbook::SubmitForm</name>
    <message>
        <source>Submit Form</source>
        <translation>Formulaire de choix</translation>
    </message>
    <message>
        <source>&amp;Name:</source>
        <translation>&amp;Nom :</translation>
    </message>
    <message>
        <source>Mark one player in each box.</source>
        <translation>Cochez un joueur dans chaque groupe.</translation>
    </message>
    <message>
        <source>Box %1</source>
        <translation>Groupe %1</translation>
    </message>
    <message>
        <source>&amp;Print</source>
        <translation>&amp;Imprimer</translation>
    </message>
    <message>
        <source>&amp;Close</source>
        <translation>&amp;Fermer</translation>
    </message>
    <message>
        <source>The name holds characters that cannot be printed.<byte value="xd"/>Use the letters of the Western European alphabets only.</source>
        <translation>Le nom contient des caractères qui ne peuvent pas être imprimés.<byte value="xd"/>Utilisez seulement les lettres des alphabets d&apos;Europe de l&apos;Ouest.</translation>
    </message>
    <message>
        <source>Rinkbook — Submit Form — </source>
        <translation>Rinkbook — Formulaire de choix — </translation>
    </message>
    <message>
        <source>The submit form cannot be made.<byte value="xd"/></source>
        <translation>Le formulaire de choix ne peut pas être préparé.<byte value="xd"/></translation>
    </message>
    <message>
        <source>The submit form cannot be made.<byte value="xd"/>The picks file %1 holds no players.</source>
        <translation>Le formulaire de choix ne peut pas être préparé.<byte value="xd"/>Le fichier de choix %1 ne contient aucun joueur.</translation>
    </message>
</context>
<context>
    <name>rinkbook::ViewCommands</name>
    <message>
        <source>Please finish the update that is running first.</source>
        <translation>Veuillez d&apos;abord terminer la mise à jour en cours.</translation>
    </message>
    <message>
        <source>Pick a choice.</source>
        <translation>Faites un choix.</translation>
    </message>
</context>
</TS>
