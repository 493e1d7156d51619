/*
 * Assembles quavelor-eval's --help text from three parts in a fixed order: the usage and input
 * description, then the list OperationsHelpText builds for the codes in kHelpCodes, then the rest
 * of the description. The first part ends with the sentence that introduces PROJ's conversions in
 * this installation, so the operations list must follow it directly. The text is UTF-8 Polish in
 * raw string literals, so quotes, backslashes and the degree, prime and Greek signs stand as
 * written. Whatever the text promises, such as option names, limits and exit codes, must be kept
 * in step with the code that does it.
 */
#include "cli/eval/eval_help.h"

#include <iterator>

#include "cli/eval/operations_help.h"

namespace qv {
namespace {

// Gives the usage lines for the three forms of the command (points, height system conversion,
// GeoTIFF export) and for the standard options. It then describes input lines, field separators,
// CSV and header detection, and the --input forms with --lonlat. Its last line is left open after
// a colon for the operations list EvalHelpText adds. The option names must stay as the parsers
// spell them, such as kFrameOption, kModelFileOption, kModelNameOption and the standard options.
constexpr const char* kUsage =
    R"HELP(Użycie: quavelor-eval [--frame 2000|89] [--model PLIK | --model-name NAZWA]
         [--input geo|pl1992|pl2000|epsg:KOD] [--lonlat] [--name]
         [--deflection] [--to-normal | --to-ellipsoidal] [--decimals D]
         [--header] [--columns LISTA] [--echo]
         [--input-file PLIK] [--output-file PLIK]
       quavelor-eval --from-heights UKŁAD --to-heights UKŁAD [--frame 2000|89]
         [--input geo|pl1992|pl2000|epsg:KOD] [--lonlat] [--name]
         [--decimals D] [--header] [--columns LISTA] [--echo]
         [--input-file PLIK] [--output-file PLIK]
       quavelor-eval --export-geotiff PLIK.tif [--frame 2000|89]
         [--model PLIK | --model-name NAZWA]
       quavelor-eval --help | -h | --version

Podaje anomalię wysokości N modelu quasi-geoidy (PL-geoid2021, PL-geoid2011
albo quavelor_5021RM.bin) dla punktów czytanych wiersz po wierszu ze
standardowego wejścia (albo z pliku --input-file) i wypisuje po jednym
wierszu wyniku na każdy wiersz wejścia, w tej samej kolejności, na
standardowe wyjście (albo do pliku --output-file). Wynik każdego wiersza
pojawia się od razu, gdy na wejściu nie czekają dalsze dane, więc program
może odpowiadać innemu programowi punkt po punkcie. Plik o nazwie - to
standardowe wejście albo wyjście.

Wiersz wejścia: [NAZWA] POŁOŻENIE [WYSOKOŚĆ]. Położenie w stopniach ma 2 pola
(52.2297 21.0118, 52:13:47.12 21:0:42.35) albo 6 pól: stopnie, minuty
i sekundy szerokości, potem długości, jak w plikach bl, blh_e i blh_n
programu (52 13 47.12 21 0 42.35); współrzędne płaskie mają 2 pola. Wiersz
o innej liczbie pól daje wiersz "# wiersz N: ..." nazywający pole, którego
program nie czyta: żadne pole nie jest pomijane po cichu. Pola innego pliku
wskazuje --columns. Wiersz pusty i wiersz zaczynający się od # są
przepisywane bez zmian. Wiersz dłuższy niż 1048576 bajtów jest odrzucany,
tak samo wiersz z wysokością spoza ±10000 m.

Pola oddzielają (jak w plikach quavelor-batch) spacje, tabulatory, przecinki
i średniki. Plik, którego pierwszy wiersz danych ma średnik albo przecinek,
jest plikiem CSV: każdy średnik (przecinek) kończy jedno pole, także puste,
pole może stać w cudzysłowie, a po średniku przecinek w liczbie jest
przecinkiem dziesiętnym (52,25;21,01 jak w polskim arkuszu). Wynik jest
wtedy także plikiem CSV z tym samym separatorem (i przecinkiem dziesiętnym
po średniku) i zaczyna się wierszem nagłówka z nazwami kolumn.
Pierwszy wiersz danych jest nagłówkiem (np. "nazwa;B;L"), gdy ma co najmniej
tyle pól, ile program czyta, a każde czytane pole jest nazwą: ma literę i nie
wygląda na liczbę ani kąt (nie zaczyna się cyfrą ani znakiem, kropką czy
przecinkiem przed cyfrą); z --header zawsze. Nagłówek nie jest liczony, a w jego
miejscu wynik ma swój nagłówek z nazwami kolumn wejścia i wyniku. Każdy inny
pierwszy wiersz jest liczony albo odrzucany jak pozostałe; tytuł pliku krótszy
niż wiersz danych (jak w plikach bl programu) wymaga --header.

Położenie (--input):
  geo         szerokość, potem długość geograficzna w ETRF2000-PL (domyślnie):
              stopnie dziesiętne (52.258333), stopnie, minuty i sekundy w jednym
              polu (52:15:30.12, 52d15'30.12", 52°15′30.12″) albo w trzech
              polach; z literą półkuli N, S, E albo W lub bez
  pl1992      x, potem y w metrach w układzie PL-1992 (EPSG:2180)
  pl2000      x, potem y w metrach w układzie PL-2000; strefę (EPSG:2176-2179,
              południk osiowy 15°, 18°, 21°, 24°) wskazuje pierwsza cyfra y,
              od 5 do 8
  epsg:KOD    współrzędne układu o kodzie EPSG, który PROJ zna i umie przeliczyć
              na ETRF2000-PL (geograficzny albo płaski), w kolejności osi układu
              jak w cs2cs: szerokość przed długością, w PL-1992 i PL-2000
              x przed y, w UTM E przed N; kąty w stopniach jak dla geo,
              współrzędne płaskie w jednostkach układu
  --lonlat    najpierw długość geograficzna albo współrzędna wschodnia (E, y),
              potem szerokość albo północna (N, x): kolejność cct, QGIS
              i ogr2ogr
Przeliczenie na ETRF2000-PL wykonuje PROJ; w tej instalacji:
)HELP";

// Covers everything after the operations list: which points are computed, height conversion
// through the PL-geoid2011 pair, output fields, every option, examples and exit codes. The codes
// listed, 0, 1, 2, 3 and 5, are the values of ExitStatus's Completed, DataFailed, Usage,
// ModelMissing and FileError, so renumbering that enum changes what this text must say. The search
// order under --model-name describes the search CommandModelSearch builds. The example outputs are
// values of one named model, so they hold only for that model.
constexpr const char* kAfterOperations =
    R"HELP(Przeliczenie, które nie jest dokładne, program podaje także na standardowym
wyjściu błędów. Punkt układu płaskiego poza obszarem stosowania układu i jego
przeliczenia (według bazy PROJ) albo punkt PL-2000 dalej niż 1,5° od południka
osiowego strefy (z zapasem 0,1°) jest odrzucany z pytaniem, czy współrzędne nie
są zamienione; punkt podany w układzie jednej strefy PL-2000 (epsg:2176-2179),
który leży w strefie wskazanej pierwszą cyfrą y, z nazwą tej strefy.

Obliczane punkty: punkt jest liczony, gdy leży w siatce modelu albo w pasie
węższym niż jeden krok siatki wokół niej, a cztery węzły jego komórki mają
wartości. Dla siatki co 0,01° od 48° do 56° N i od 13° do 25° E
(PL-geoid2021, quavelor_5021RM.bin) to 47,99° < B < 56,01°
i 12,99° < L < 25,01°; dla PL-geoid2011 (49,00°–54,88° N, 14,05°–24,20° E,
tylko ląd) tak samo o krok poza skrajnymi węzłami i tylko tam, gdzie węzły
mają wartości. W pasie wokół siatki N jest przedłużane liniowo z brzegowej
komórki. Każdy inny punkt daje wiersz "# wiersz N: punkt poza obszarem
dopuszczalnym (...)", a obliczenia trwają dalej.

Zamiana układu wysokości (--from-heights, --to-heights): po położeniu stoi
wysokość normalna w układzie --from-heights, a wiersz wyniku to [NAZWA]
WYSOKOŚĆ, ta sama wysokość w układzie --to-heights (--decimals miejsc po
przecinku), bez N. Różnicę układów ΔH = ζ_KRON86 − ζ_EVRF2007 program bierze
z pary modeli PL-geoid2011 (pliki pl_gugik_geoid2011-PL-KRON86-NH.tif
i pl_gugik_geoid2011-PL-EVRF2007-NH.tif, szukane w tych samych miejscach co
modele, z pominięciem QUAVELOR_MODEL), nigdy z PL-geoid2021: oba pokolenia
modelu PL-EVRF2007-NH różnią się między sobą o −0,32…+0,13 m, a para
mieszana wniosłaby tę różnicę do każdej wysokości. Wtedy
H_EVRF2007 = H_KRON86 + ΔH, a w drugą stronę H_KRON86 = H_EVRF2007 − ΔH.
Punkt jest liczony tylko w obu siatkach (bez pasa wokół nich), gdy cztery
węzły jego komórki mają wartości w obu modelach (tylko ląd); każdy inny daje
wiersz "# wiersz N: punkt poza obszarem dopuszczalnym (...)". Położenie
w PL-ETRF2000 albo PL-ETRF89 (--frame) jest brane bez przeliczenia (układy
leżą o centymetry od siebie, co zmienia ΔH o wiele mniej niż 0,01 mm).
Zamiana nie łączy się z --to-normal, --to-ellipsoidal, --deflection,
--model, --model-name ani --export-geotiff. Brak któregoś pliku pary daje
kod 3.

Wiersz wyniku: [NAZWA] [WYSOKOŚĆ] N [KSI ETA], z --echo najpierw pola wiersza
wejścia (z nazwą):
  N        anomalia wysokości w metrach (--decimals miejsc po przecinku)
  KSI ETA  składowe odchylenia pionu w sekundach łuku (2 miejsca), tam gdzie
           zadanie 1 (bl -> bln) je podaje, z --to-normal tam gdzie zadanie 2
           (blh_e -> blh_n.1); gdzie indziej *** w miejscu każdej
Dla położenia w stopniach, minutach i sekundach liczby są takie same jak
w plikach wynikowych zadań 1, 2 i 3.

Opcje:
  --frame 2000|89       układ wysokości elipsoidalnych i N: 2000 = PL-ETRF2000
                        (domyślnie), 89 = PL-ETRF89
  --model PLIK          plik modelu (tylko ten plik): quavelor_5021RM.bin,
                        siatka GeoTIFF modelu geoidy w ETRF2000-PL albo plik
                        tekstowy "B L N" GUGiK; jak przy każdym wyborze
                        modelu program podaje na standardowym wyjściu
                        błędów, jaki to model i jaki układ wysokości
  --model-name NAZWA    model znany z nazwy (lista na końcu); bez obu opcji
                        pliki modeli (wielkość liter bez znaczenia) są
                        szukane kolejno: plik ze zmiennej środowiska
                        QUAVELOR_MODEL (wtedy tylko on), folder programu,
                        $XDG_DATA_HOME/quavelor (domyślnie
                        ~/.local/share/quavelor), każdy folder z
                        $XDG_DATA_DIRS z dopisanym /quavelor (domyślnie
                        /usr/local/share/quavelor i /usr/share/quavelor)
  --input FORMA         geo, pl1992, pl2000 albo epsg:KOD (jak wyżej)
  --lonlat              najpierw długość (albo E), potem szerokość (albo N)
  --name                na początku wiersza nazwa punktu, powtarzana w wyniku
  --deflection          także KSI i ETA
  --to-normal           po położeniu wysokość elipsoidalna; wynik: wysokość
                        normalna (w układzie wysokości modelu: PL-EVRF2007-NH
                        albo PL-KRON86-NH) i N
  --to-ellipsoidal      po położeniu wysokość normalna; wynik: wysokość
                        elipsoidalna i N
  --from-heights UKŁAD  po położeniu wysokość normalna w układzie UKŁAD:
                        kron86 (PL-KRON86-NH) albo evrf2007 (PL-EVRF2007-NH),
                        także pełną nazwą, wielkość liter bez znaczenia;
                        tylko z --to-heights
  --to-heights UKŁAD    wynik: wysokość w drugim z tych układów
  --decimals D          liczba miejsc po przecinku N i wysokości, 0 do 16
                        (domyślnie 4)
  --header              pierwszy wiersz, który nie jest komentarzem, to
                        nagłówek (bez tej opcji: gdy może nim być, jak wyżej)
  --columns LISTA       numery pól (od 1, po przecinku) czytanych w kolejności
                        [nazwa,] położenie (2 pola albo 6 pól)[, wysokość];
                        pozostałe pola są pomijane, np. --name --columns 1,4,5
  --echo                w wyniku najpierw wszystkie pola wiersza wejścia
  --input-file PLIK     dane z pliku zamiast ze standardowego wejścia
  --output-file PLIK    wyniki do pliku zamiast na standardowe wyjście,
                        zapisywane jak siatka --export-geotiff: zwykły plik
                        jest zastępowany nowym dopiero po ostatnim wierszu,
                        a po błędzie zapisu zostaje taki, jaki był; plik
                        danych nie może być plikiem wyników (kod 2, nic nie
                        jest zapisane)
  --export-geotiff PLIK.tif
                        zapisuje model jako siatkę GeoTIFF jak siatki
                        oficjalne (profil Geodetic TIFF Grid: N w metrach,
                        Float32, kafle 256 × 256, DEFLATE), której używają
                        PROJ (+proj=vgridshift +grids=PLIK.tif), GDAL i QGIS;
                        z --frame 89 N przeniesione do PL-ETRF89 (układ ETRS89,
                        EPSG:4258). Zwykły plik jest zastępowany nowym
                        plikiem dopiero po zapisaniu całej siatki (przez plik
                        tymczasowy w tym samym folderze; przez dowiązanie
                        symboliczne plik, na który wskazuje). Nowy plik ma
                        właściciela, grupę i prawa dostępu starego; gdy nie
                        może ich mieć, stary zostaje bez zmian (kod 5). Inne
                        dowiązania twarde starego pliku zachowują jego dawną
                        treść. Do urządzenia, kolejki FIFO albo -
                        (standardowe wyjście, które nie jest terminalem)
                        siatka jest przesyłana
  --help, -h            ten opis
  --version             wersja programu

Przykłady (liczby modelu PL-geoid2021):
  Plik bl programu (nazwa, stopnie, minuty, sekundy B i L); jego pierwszy
  wiersz, tytuł, jest nagłówkiem, a błędne rekordy dają wiersze "# wiersz":
    $ quavelor-eval --name --header --input-file bl
    PUNKTY_DO_OBLICZENIA_N N

    Warszawa 31.0304
    Kraków 39.6459
    ...
  CSV z arkusza (średniki, przecinek dziesiętny):
    $ printf 'Punkt;B;L;H\n1;52,2297;21,0118;120,5\n' |
        quavelor-eval --name --to-normal
    Punkt;Hn;N
    1;89,4696;31,0305
  x i y układu PL-2000 (strefa 7, EPSG:2178) z wysokością elipsoidalną:
    $ echo '5788000 7501000 140.0' | quavelor-eval --input pl2000 --to-normal
    108.9652 31.0348
  Położenia innego układu przeliczone przez cs2cs (tu PL-1992 z wysokością
  elipsoidalną na ETRF2000-PL 3D):
    $ echo '486000 637000 140.0' | cs2cs -f %.9f EPSG:2180 EPSG:9701 |
        quavelor-eval --to-normal
    108.9445 31.0555
  To samo bez cs2cs:
    $ echo '486000 637000 140.0' | quavelor-eval --input epsg:2180 --to-normal
    108.9445 31.0555
  Wysokość normalna PL-KRON86-NH w PL-EVRF2007-NH (para PL-geoid2011; punkt
  w stopniach, minutach i sekundach jak w plikach programu):
    $ echo '52 13 47.12 21 0 42.35 110.214' |
        quavelor-eval --from-heights kron86 --to-heights evrf2007
    110.3939

Kod wyjścia:
  0  wszystkie wiersze obliczone
  1  co najmniej jeden wiersz z błędem ("# wiersz ...")
  2  błędne wywołanie (także plik wyników będący plikiem danych albo
     --export-geotiff - na terminal)
  3  brak pliku modelu albo błędny plik modelu (także pary PL-geoid2011)
  5  pliku nie można odczytać albo zapisać
)HELP";

// The codes whose operation the help names.
constexpr int kHelpCodes[] = {2180, 2176, 2177, 2178,  2179,  9702,
                              9701, 4258, 4326, 25833, 25834, 25835};

}  // namespace

// The array and its element count go to OperationsHelpText together, so adding a code to
// kHelpCodes is enough to list its operation. The text is built each time it is asked for because
// the middle part comes from what that call reports for the installation, as kUsage's closing
// sentence says.
std::string EvalHelpText() {
  return std::string(kUsage) + OperationsHelpText(kHelpCodes, std::size(kHelpCodes)) +
         kAfterOperations;
}

}  // namespace qv
