// The help text.  Its examples of result lines follow the layouts of the result
// files character for character, so their columns line up as in the files; the
// result lines of tasks 1 and 2, longer than a help line, are shown split after
// the height column.  The arrays are unsized so that their lengths are the
// numbers of lines written here.
#include "ui/help_text.h"

#include <algorithm>
#include <cstdio>

#include "model/model_catalogue.h"
#include "ui/model_texts.h"

namespace qv {
namespace {

// The widest line that a paragraph laid out by the program may have, its
// indentation included: the lines written here keep within it too.
constexpr std::size_t kParagraphWidth = 79;
constexpr std::string_view kIndent = "  ";

// The paragraph that describes the program's own model, quavelor_5021RM.
constexpr std::string_view kOwnModelParagraph[] = {
    "  Program Quavelor_5021RM stosuje numeryczny model quasi-geoidy obejmujący",
    "  obszar Polski do obliczeń na danych pomiarowych. Model jest regularną siatką",
    "  anomalii wysokości N, czyli odstępów quasi-geoidy od elipsoidy GRS80 [1],",
    "  liczonych wzdłuż normalnej do elipsoidy. Siatka ma oczko 0.01° x 0.01°",
    "  i pokrywa pas szerokości geodezyjnej B od 48° do 56° oraz pas długości",
    "  geodezyjnej L od 13° do 25°, co daje 801 x 1201 = 962001 węzłów.",
    "",
    "  Model wyprowadzono z globalnego modelu geopotencjału EGM2008 [4], który",
    "  opisuje pole siły ciężkości Ziemi w rozwinięciu na funkcje sferyczne do",
    "  stopnia i rzędu 2159. Anomalie wysokości obliczone z modelu globalnego",
    "  skalibrowano na polskich osnowach satelitarno-niwelacyjnych: na stacjach",
    "  referencyjnych systemu ASG-EUPOS oraz na punktach sieci EUVN i POLREF [15].",
    "  Na punktach tych znane są zarówno wysokości elipsoidalne z pomiarów GNSS",
    "  [13], jak i wysokości normalne z niwelacji precyzyjnej, a więc także",
    "  \"obserwowane\" anomalie wysokości. Różnice między nimi a modelem globalnym",
    "  posłużyły do dopasowania (kalibracji) modelu, dzięki czemu model odtwarza",
    "  przebieg quasi-geoidy w krajowych układach odniesienia.",
};

// What the text says of normal heights in PL-KRON86-NH.
constexpr std::string_view kKron86Heights[] = {
    "  Wysokości normalne odnoszą się do układu Kronstadt '86 (PL-KRON86-NH),",
    "  obowiązującego w Polsce zgodnie z rozporządzeniem [6].",
};

// The text; a line "@…" stands for lines that depend on the model in use, and
// "{heights}" and "{system}" in a line for the name of its normal heights
// ("Kronstadt '86") and of their system as result lines give it
// ("PL-KRON86-NH").
constexpr std::string_view kHelpText[] = {
    "",
    "                                Quavelor_5021RM",
    "              Numeryczny model quasi-geoidy dla obszaru Polski",
    "                   i jego zastosowanie w pracach geodezyjnych",
    "                                  wersja  3.1",
    "_________________________________________________________________________________",
    "",
    "  INFORMACJE OGÓLNE O PROGRAMIE",
    "  =============================",
    "",
    "@model",
    "",
    "  Pojęcia quasi-geoidy, anomalii wysokości i wysokości normalnej pochodzą",
    "  z teorii Mołodeńskiego [10]; ich omówienie zawierają podręczniki geodezji",
    "  fizycznej [7], [8], [9], [11], [12] oraz opracowanie [14]. Dla każdego punktu:",
    "",
    "        Hn = He - N         (He - wysokość elipsoidalna,",
    "        He = Hn + N          Hn - wysokość normalna)",
    "",
    "@heights",
    "",
    "  Model jest określony w układzie PL-ETRF2000, polskiej realizacji systemu",
    "  ETRS89 [2], [3] na epokę 2011.0, w którym pracuje obecnie system",
    "  ASG-EUPOS. Gdy wysokości elipsoidalne pochodzą ze starszego układu",
    "  PL-ETRF89, program przenosi każdą obliczoną wartość N do tego układu",
    "  siedmioparametrową transformacją przez współrzędne prostokątne [12]: punkt",
    "  quasi-geoidy (B, L, h = N) zamienia na współrzędne X, Y, Z na elipsoidzie",
    "  GRS80, przesuwa je trzema translacjami, zmianą skali i trzema obrotami",
    "  (w postaci zlinearyzowanej, względem stałego punktu w środku kraju), po czym",
    "  wraca do współrzędnych B, L, h. Nowa wysokość h jest anomalią wysokości",
    "  w układzie PL-ETRF89. Na obszarze modelu przeniesienie zwiększa N o około",
    "  2 do 11 cm.",
    "",
    "  Układ PL-ETRF89 jest starszą realizacją systemu ETRS89 w Polsce, opartą na",
    "  sieciach EUREF-POL, POLREF i EUVN [15]; układ PL-ETRF2000 wprowadzono",
    "  rozporządzeniem [6] na podstawie pomiarów na stacjach ASG-EUPOS. Wysokości",
    "  elipsoidalne punktu w obu układach różnią się o kilka centymetrów, dlatego",
    "  trzeba wskazać, w którym układzie podano dane.",
    "",
    "  W oknie głównym programu można wybrać jeden z dwóch układów odniesienia",
    "  dla wysokości elipsoidalnych:",
    "",
    "     PL-ETRF89                  [ EUVN + EUREF-POL + POLREF ]",
    "     PL-ETRF2000  epoka 2011.00 [ ASG-EUPOS - aktualny ]",
    "",
    "  Oprócz N program podaje składowe odchylenia linii pionu wyznaczone ze",
    "  spadków quasi-geoidy w modelu [7], [11]: KSI w płaszczyźnie południka",
    "  i ETA w płaszczyźnie pierwszego wertykału, obie w sekundach łuku. Odchylenia",
    "  liczone są zawsze z modelu w układzie PL-ETRF2000, niezależnie od wyboru",
    "  układu.",
    "",
    "  OPIS FUNKCJONALNY PROGRAMU  Quavelor_5021RM",
    "  ===========================================",
    "",
    "  1. Plik modelu",
    "  --------------",
    "  Model quasi-geoidy program czyta z pliku modelu wybranego w oknie głównym",
    "  (pole \"Model quasi-geoidy\"): z siatki GeoTIFF modelu krajowego",
    "  PL-geoid2021 albo PL-geoid2011, instalowanej razem z programem, albo",
    "  z pliku binarnego quavelor_5021RM.bin (962001 liczb całkowitych po 4 bajty,",
    "  w jednostkach 0.00001 m). Model jest czytany od nowa przy każdym",
    "  uruchomieniu obliczeń. Model demonstracyjny, budowany przez narzędzia",
    "  projektu z modelu EGM96 [5], służy wyłącznie do testów: jego wartości N",
    "  odbiegają od quasi-geoidy krajowej i nie wolno ich używać w pracach",
    "  geodezyjnych. Gdy program nie znajdzie żadnego pliku modelu, wyświetla",
    "  komunikat",
    "        *** Brak pliku: quavelor_5021RM.bin",
    "  i kończy pracę. Modele, ich układy wysokości i miejsca, w których program",
    "  szuka ich plików, opisuje rozdział 14.",
    "",
    "  2. Folder roboczy",
    "  -----------------",
    "  Program pracuje w swoim własnym folderze, którego ścieżkę pokazuje pasek",
    "  stanu u dołu okna głównego (\"Folder roboczy = ...\"). W nim należy umieścić",
    "  zbiory danych o ustalonych nazwach i tam program zapisuje zbiory wyników.",
    "  Wielkość liter w nazwach nie ma znaczenia: BL, Bl i bl to ten sam zbiór.",
    "",
    "  3. Wybór układu odniesienia",
    "  ---------------------------",
    "  Przed obliczeniami należy zaznaczyć jeden z dwóch układów odniesienia",
    "  wysokości elipsoidalnych (PL-ETRF89 albo PL-ETRF2000). Układ dotyczy",
    "  wszystkich wysokości elipsoidalnych danych i wyników; jego nazwa jest",
    "  dopisywana na końcu każdego wiersza wyników. Przycisk \"OBLICZAJ\" bez",
    "  wybranego układu wyświetla tylko przypomnienie",
    "        * ALE WYBIERZ NAJPIERW UKLAD ODNIESIENIA",
    "  Wybór można zmienić przed każdym kolejnym uruchomieniem obliczeń. Wysokości",
    "  normalne zawsze odnoszą się do układu {heights}.",
    "",
    "  4. Zapis danych - zasady wspólne dla wszystkich zbiorów",
    "  -------------------------------------------------------",
    "  - zbiory są tekstowe, jeden rekord w wierszu; wiersz wyników kończy się",
    "    znakami CR LF, polskie litery są zapisane w stronie kodowej Windows-1250;",
    "  - zbiory zapisane w UTF-8 (np. przez programy systemu Linux) są także",
    "    przyjmowane, a wyniki obliczone z nich program zapisuje w UTF-8;",
    "  - pola rekordu oddziela spacja, tabulator, przecinek lub średnik, w dowolnej",
    "    liczbie; przecinek jest separatorem, dlatego część dziesiętną liczby",
    "    oddziela się wyłącznie kropką (30.5, a nie 30,5);",
    "  - pierwsze pole to numer (nazwa) punktu o długości do 16 znaków; dłuższa",
    "    nazwa zostaje obcięta do 16 pierwszych znaków;",
    "  - szerokość B i długość L podaje się w trzech polach: stopnie i minuty",
    "    jako liczby całkowite, sekundy jako liczba rzeczywista; wysokości i ich",
    "    różnice podaje się w metrach;",
    "  - wiersz, którego pierwsze pole to \"0\", jest pomijany; służy na przykład",
    "    jako wiersz komentarza albo wiersz końcowy \"0 0 0 0\";",
    "  - wiersz pusty lub o jednym polu (np. tytuł) jest pomijany; skutki braku",
    "    innych pól opisano przy zadaniach; pola dalsze niż potrzebne są",
    "    pomijane, mogą więc zawierać uwagi;",
    "  - rekord z polem, które nie jest poprawną liczbą, daje w wynikach wiersz",
    "    \"*** Błędny rekord: \" (zadanie 1) lub \"*** Błedny rekord: \" (zadania",
    "    2 do 4) z całym wierszem danych, a obliczenia trwają dalej;",
    "  - punkt spoza obszaru modelu daje wiersz z jego nazwą i tekstem",
    "    \" *** punkt poza obszarem dopuszczalnym\", w zadaniach 1 do 3 z numerem",
    "    zadania w nawiasie, np.: \"X-99 *** punkt poza obszarem dopuszczalnym (1)\".",
    "",
    "  Uwaga na przecinek dziesiętny i literówki. Rekordy zbioru BL:",
    "     1003    52 13 53,5       21  0 42.1",
    "     1004    52 13 53.5       21  0 42,1",
    "     1005    52 l3 53.5       21  0 42.1",
    "  dają w zbiorze BLN kolejno:",
    "   - 1003: przecinek dzieli 53,5 na dwa pola, więc długość L odczytana jest",
    "     jako 5° 21' 0\" i punkt wypada poza obszarem modelu:",
    "1003 *** punkt poza obszarem dopuszczalnym (1)",
    "   - 1004: sekundy L odczytane są jako 42, a \",1\" tworzy dodatkowe, pomijane",
    "     pole; wynik zostaje obliczony, ale dla błędnego położenia punktu;",
    "   - 1005: litera \"l\" zamiast cyfry \"1\" w minutach B:",
    "*** Błędny rekord: 1005    52 l3 53.5       21  0 42.1",
    "",
    "  Kolumny wierszy wyników są stałe: nazwa punktu jest wyrównana do prawej",
    "  w 16 znakach, sekundy B i L mają 5 miejsc po kropce, N i wysokości mają",
    "  4 miejsca, KSI i ETA - 2 miejsca. Wiersze wyników zadań 1 i 2 są dłuższe niż",
    "  szerokość tego okna, dlatego w przykładach podzielono je na dwie części:",
    "  druga część (zaczynająca się od \" KSI =\") jest dalszym ciągiem tego samego",
    "  wiersza zbioru.",
    "",
    "  5. Zadanie 1: BL => BLN   (odstępy quasi-geoidy N i odchylenia pionu)",
    "  ----------------------------------------------------------------------",
    "  Dane: zbiór BL, rekord o 7 polach:",
    "     pole  zawartość                    jednostka",
    "       1   numer punktu                 do 16 znaków",
    "       2   B - stopnie                  liczba całkowita",
    "       3   B - minuty                   liczba całkowita",
    "       4   B - sekundy                  [\"]",
    "       5   L - stopnie                  liczba całkowita",
    "       6   L - minuty                   liczba całkowita",
    "       7   L - sekundy                  [\"]",
    "  Rekord o 2 do 6 polach daje w wyniku wiersz \"*** Błędny rekord: \".",
    "  Przykład zbioru BL:",
    "     0  punkty osnowy - obiekt przykładowy",
    "     1001    52 13 53.41820   21  0 42.10375",
    "     2034    50  3 41.2       19 56 24.8",
    "     GD-17   54 21 10.5       18 38  5.25",
    "  Wynik: zbiór BLN, układ PL-ETRF2000 (N w metrach, KSI i ETA w [\"]):",
    "            1001 52 13 53.41820 21  0 42.10375   31.2869",
    " KSI =   5.82[\"] ETA =   4.13[\"]   PL-ETRF2000",
    "            2034 50  3 41.20000 19 56 24.80000   40.0209",
    " KSI =   4.60[\"] ETA =   7.70[\"]   PL-ETRF2000",
    "           GD-17 54 21 10.50000 18 38  5.25000   29.2158",
    " KSI =   2.28[\"] ETA =   3.89[\"]   PL-ETRF2000",
    "  Po wyborze układu PL-ETRF89 zmienia się N oraz nazwa układu, np.:",
    "            1001 52 13 53.41820 21  0 42.10375   31.3571",
    " KSI =   5.82[\"] ETA =   4.13[\"]   PL-ETRF89",
    "  W pasie szerokości 0.02° wzdłuż brzegów obszaru modelu odchyleń pionu nie",
    "  da się wyznaczyć; w ich miejscu stoją gwiazdki, a N jest obliczane jak",
    "  zwykle:",
    "            PN-1 55 59 30.00000 18 30  0.00000   26.7017",
    " KSI =  ***  [\"] ETA =  ***  [\"]   PL-ETRF2000",
    "",
    "  6. Zadanie 2: BLH_e => BLH_n.1   (H elipsoidalne => H normalne)",
    "  ----------------------------------------------------------------",
    "  Dane: zbiór BLH_e, rekord o 8 polach: pola 1 do 7 jak w zadaniu 1, pole 8",
    "  to wysokość elipsoidalna He [m] w wybranym układzie. Rekord bez wysokości",
    "  jest pomijany. Wynik: zbiór BLH_n.1 z wysokością normalną Hn = He - N [m]",
    "  w układzie {heights} oraz z odchyleniami pionu KSI i ETA.",
    "  Przykład zbioru BLH_e:",
    "     1001    52 13 53.41820   21  0 42.10375   131.452",
    "     2034    50  3 41.2       19 56 24.8       256.318",
    "  Wynik w zbiorze BLH_n.1 (układ PL-ETRF2000):",
    "            1001 52 13 53.41820 21  0 42.10375  100.1651",
    " KSI =   5.82[\"]  ETA =   4.13[\"]  {system} z  PL-ETRF2000",
    "            2034 50  3 41.20000 19 56 24.80000  216.2971",
    " KSI =   4.60[\"]  ETA =   7.70[\"]  {system} z  PL-ETRF2000",
    "  Pas brzegowy bez odchyleń pionu ma tu 0.02° od południa i zachodu, a tylko",
    "  0.01° od północy i wschodu.",
    "",
    "  7. Zadanie 3: BLH_n => BLH_e.1   (H normalne => H elipsoidalne)",
    "  ----------------------------------------------------------------",
    "  Dane: zbiór BLH_n, rekord o 8 polach: pola 1 do 7 jak w zadaniu 1, pole 8",
    "  to wysokość normalna Hn [m] w układzie {heights}. Wynik: zbiór BLH_e.1",
    "  z wysokością elipsoidalną He = Hn + N [m] w wybranym układzie; zadanie nie",
    "  podaje odchyleń pionu. Rekord bez wysokości (o 2 do 7 polach) daje w wyniku",
    "  wiersz \"*** Błedny rekord: \" z całym wierszem danych.",
    "  Przykład zbioru BLH_n:",
    "     1001    52 13 53.41820   21  0 42.10375   100.1651",
    "     2034    50  3 41.2       19 56 24.8       216.2971",
    "  Wynik w zbiorze BLH_e.1 (układ PL-ETRF2000):",
    "            1001 52 13 53.41820 21  0 42.10375  131.4520  PL-ETRF2000",
    "            2034 50  3 41.20000 19 56 24.80000  256.3180  PL-ETRF2000",
    "",
    "  8. Zadanie 4: DELTAH.gps + BLH.grs => DELTAH1   (niwelacja satelitarna)",
    "  -----------------------------------------------------------------------",
    "  Zadanie zamienia różnice wysokości elipsoidalnych, pomierzone technikami",
    "  GNSS wzdłuż wektorów między punktami, na różnice wysokości normalnych:",
    "        dH(norm) = DH + N(NrI) - N(NrJ)",
    "  Zbiór BLH.grs to wykaz punktów: rekord o 7 polach jak w zadaniu 1; ósme",
    "  pole (na przykład wysokość) i dalsze pola program pomija.",
    "  Zbiór DELTAH.gps to wykaz wektorów, rekord o 4 polach:",
    "       1   NrI  - numer punktu początkowego wektora",
    "       2   NrJ  - numer punktu końcowego wektora",
    "       3   DH   - różnica wysokości elipsoidalnych h(NrJ) - h(NrI) [m]",
    "       4   1/w  - odwrotność wagi (kwadrat błędu średniego)",
    "  Rekord wektora bez pola 1/w daje w wyniku wiersz \"*** Błedny rekord: \".",
    "  Wiersz końcowy \"0 0 0 0\" można pominąć. Numery punktów muszą być w obu",
    "  zbiorach zapisane tak samo (wielkość liter ma tu znaczenie).",
    "  Przykład zbioru BLH.grs:",
    "     RP-1    52 24 12.3456    16 55 31.2210    84.315",
    "     RP-2    52 27 40.1100    17  2 15.9020    97.822",
    "     RP-3    52 21  5.0040    17  4 48.7700    79.101",
    "  Przykład zbioru DELTAH.gps:",
    "     RP-1    RP-2     13.5170   0.0000040",
    "     RP-2    RP-3    -18.7090   0.0000052",
    "     RP-3    RP-1      5.2150   0.0000041",
    "     RP-1    RP-9      2.1300   0.0000040",
    "     0  0  0  0",
    "  Wynik w zbiorze DELTAH1 (układ PL-ETRF2000):",
    "            RP-1             RP-2     13.96486   0.00000400  PL-ETRF2000",
    "            RP-2             RP-3    -19.16381   0.00000520  PL-ETRF2000",
    "            RP-3             RP-1      5.22196   0.00000410  PL-ETRF2000",
    "            RP-1             RP-9 *** Brak współrzędnych B,L",
    "               0    0    0    0  ",
    "  Wektor, którego końca nie ma w zbiorze BLH.grs, daje wiersz",
    "  \"*** Brak współrzędnych B,L\". Punkt z BLH.grs spoza obszaru modelu daje na",
    "  początku DELTAH1 wiersz \"nazwa *** punkt poza obszarem dopuszczalnym\",",
    "  a jego wektory - wiersz braku współrzędnych. DELTAH1 nadaje się wprost",
    "  jako zbiór obserwacji do wyrównania sieci niwelacyjnej w układzie wysokości",
    "  normalnych; wyrównuje ją zadanie 5. Błędny rekord w BLH.grs przerywa",
    "  obliczenia: program pokazuje",
    "  komunikat \"*** BLH.grs - błędny rekord: \" z treścią wiersza i kończy pracę.",
    "",
    "  9. Zadanie 5: HN.rep + wektory zadania 4 => HN.wyr   (wyrównanie sieci)",
    "  -----------------------------------------------------------------------",
    "  Zadanie wyrównuje sieć niwelacji satelitarnej metodą najmniejszych",
    "  kwadratów. Obserwacjami są różnice wysokości normalnych dH(norm), które",
    "  zadanie 4 obliczyło w tym samym przebiegu dla wektorów z DELTAH.gps:",
    "        H(NrJ) - H(NrI) = dH(norm),   waga  p = 1 / (1/w),",
    "  czyli 1/w to kwadrat błędu średniego wektora (m0 a priori = 1). Wysokości",
    "  reperów ze zbioru HN.rep wiążą sieć z układem wysokości modelu: reper bez",
    "  błędu średniego jest stały, reper z błędem średnim - ważony (dodatkowa",
    "  obserwacja swojej wysokości). Zadanie 5 działa tylko razem z zadaniem 4,",
    "  po nim, gdy w folderze jest zbiór HN.rep.",
    "  Zbiór HN.rep to wykaz reperów, rekord o 2 lub 3 polach:",
    "       1   numer reperu (zapisany jak w DELTAH.gps)   do 16 znaków",
    "       2   H - wysokość normalna w układzie modelu   [m]",
    "       3   m - błąd średni wysokości (brak lub 0: wysokość stała)   [m]",
    "  Dalsze pola są pomijane. Rekord, w którym H lub m nie jest liczbą albo",
    "  |H| > 10000 m, m < 0, m > 10000 m, daje w HN.wyr wiersz \"*** Błedny",
    "  rekord: \". Reper podany więcej niż raz albo nieobecny w wektorach jest",
    "  pomijany i wymieniony w uwagach: program nie wybiera za użytkownika.",
    "  Przykład zbioru HN.rep do przykładu zadania 4:",
    "     0  repery",
    "     RP-1    50.1120",
    "     RP-3    44.9180   0.005",
    "  Wynik: zbiór HN.wyr w kodowaniu zbioru DELTAH.gps. Najpierw podsumowanie:",
    " WYRÓWNANIE SIECI NIWELACJI SATELITARNEJ",
    " wysokości normalne {system}, wektory z DELTAH.gps w PL-ETRF2000",
    " obserwacje: dH(norm) = H(NrJ) - H(NrI), waga p = 1/(1/w), m0 a priori = 1",
    "",
    " wektory w wyrównaniu                 :          3",
    " repery stałe                         :          1",
    " repery ważone                        :          1",
    " wysokości wyznaczane                 :          2",
    " liczba stopni swobody f              :          2",
    " suma [pvv]                           :    55.4513",
    " m0 a posteriori                      :     5.2655",
    " test chi2 wariancji (95 %)           : odrzucony (m0 > 1)",
    " chi2(f; 0.025)                       :     0.0506",
    " chi2(f; 0.975)                       :     7.3778",
    " błędy średnie mH                     : m0 a posteriori * sqrt(Qii)",
    " poprawki |w| > 3 (błąd gruby?)       :          4",
    " punkty niewyznaczalne                :          0",
    " wektory pominięte                    :          1",
    "",
    "  Test chi2 sprawdza, czy [pvv] mieści się między kwantylami rozkładu chi2",
    "  o f stopniach swobody na poziomie 95 %; odrzucony (m0 > 1) wskazuje błąd",
    "  gruby albo zbyt optymistyczne 1/w. Błąd średni wysokości to",
    "  mH = m0 * sqrt(Qii), z m0 a posteriori (przy f = 0: m0 = 1). Dalej: uwagi",
    "  do HN.rep, wektory pominięte (błędny rekord, brak punktu w BLH.grs, błędna",
    "  waga, ten sam punkt na obu końcach), wysokości po wyrównaniu, punkty",
    "  niewyznaczalne (części sieci bez reperu, z ich wektorami), repery i wektory:",
    " WYSOKOŚCI NORMALNE PO WYRÓWNANIU",
    "              Nr        H [m]    mH [m]",
    "            RP-1     50.11200   0.00000  reper stały",
    "            RP-2     64.07086   0.00872",
    "            RP-3     44.89926   0.00840  reper ważony",
    "",
    " REPERY: v = H(wyr) - H(dane), w = v / sqrt(Qvv)",
    "              Nr   H dane [m]     m [m]    H wyr [m]     v [m]   w [-]",
    "            RP-1     50.11200     stały",
    "            RP-3     44.91800   0.00500     44.89926  -0.01874   -3.96 ***",
    "",
    " WEKTORY: v = dH(wyr) - dH(norm), w = v / sqrt(Qvv)",
    "             NrI              NrJ     dH(norm)          1/w     v [m]   w [-]",
    "            RP-1             RP-2     13.96486   0.00000400  -0.00600   -5.35 ***",
    "            RP-2             RP-3    -19.16381   0.00000520  -0.00779   -5.35 ***",
    "            RP-3             RP-1      5.22196   0.00000410  -0.00922   -7.40 ***",
    "  Poprawka standaryzowana w = v / sqrt(Qvv) większa co do wartości od 3 jest",
    "  oznaczona \"***\" (prawdopodobny błąd gruby: największe |w| wskazuje",
    "  podejrzany wektor); \"---\" oznacza obserwację, której inne nie kontrolują",
    "  (na przykład jedyny wektor do punktu). Tu pętla zamyka się z odchyłką",
    "  23 mm przy błędach średnich 2 mm, więc test odrzuca wyrównanie.",
    "  Gdy wyrównać nie można (brak wektorów, żaden reper nie występuje",
    "  w wektorach, układ osobliwy lub źle uwarunkowany), program pokazuje",
    "  komunikat \"*** Wyrównanie sieci niewykonane: \" z przyczyną, którą podaje",
    "  też HN.wyr, i nie kończy obliczeń komunikatem \" koniec obliczeń \".",
    "",
    "  10. Przebieg obliczeń",
    "  ---------------------",
    "  Przycisk \"OBLICZAJ\" otwiera okienko \"Czytanie geoidy\"; jego przycisk \"OK\"",
    "  uruchamia obliczenia. Pasek postępu pokazuje wczytywanie modelu, po czym",
    "  program samoczynnie przetwarza kolejno (1, 2, 3, 4, 5) każdy zbiór danych",
    "  obecny w folderze roboczym. Zadanie, którego pole wyboru w oknie głównym",
    "  jest odznaczone, zostaje pominięte. Przed zadaniami 1 do 3 program pokazuje",
    "  nazwy zbioru danych i zbioru wyników, a na końcu obliczeń komunikat",
    "  \" koniec obliczeń \". Gdy w folderze nie ma żadnego zbioru danych, pojawia",
    "  się komunikat \"*** Brak zbioru danych \".",
    "",
    "  Po uruchomieniu programu wszystkie pięć pól wyboru jest zaznaczonych. Zbiór",
    "  wyników zadania pominiętego (odznaczonego albo bez danych) pozostaje bez",
    "  zmian. Zadanie 4 wymaga obu swoich zbiorów danych: DELTAH.gps i BLH.grs;",
    "  zadanie 5 - zbioru HN.rep i zadania 4 w tym samym obliczeniu.",
    "  Każde obliczenie (\"OBLICZAJ\", potem \"OK\") wczytuje model od nowa.",
    "",
    "  Panele okna głównego odpowiadają jedenastu zbiorom:",
    "     panel        zbiór         zawartość",
    "     BL           bl            dane zadania 1",
    "     BLH_e        blh_e         dane zadania 2",
    "     BLH_n        blh_n         dane zadania 3",
    "     DELTAH.gps   deltah.gps    dane zadania 4: wektory GNSS",
    "     BLH.grs      blh.grs       dane zadania 4: wykaz punktów",
    "     HN.rep       hn.rep        dane zadania 5: repery",
    "     BLN          bln           wyniki zadania 1",
    "     BLH_n.1      blh_n.1       wyniki zadania 2",
    "     BLH_e.1      blh_e.1       wyniki zadania 3",
    "     DELTAH1      deltah1       wyniki zadania 4",
    "     HN.wyr       hn.wyr        wyniki zadania 5: wyrównanie sieci",
    "  Po uruchomieniu programu panele istniejących zbiorów są wyróżnione innym",
    "  kolorem tła (kolorem podpowiedzi systemu); w trakcie obliczeń wyróżniają się",
    "  panele zbiorów wyników, które program właśnie utworzył.",
    "",
    "  Nowe wyniki zastępują wyniki wcześniejsze: zbiór wyników jest zapisywany",
    "  od nowa. Wyniki, które trzeba zachować, należy wcześniej zapisać pod inną",
    "  nazwą (na przykład poleceniem edytora \"Zapisz jako...\").",
    "",
    "  Jedynym ograniczeniem wielkości danych jest liczba punktów w zbiorze",
    "  BLH.grs: najwyżej 100000 punktów leżących w obszarze modelu; po jej",
    "  przekroczeniu program pokazuje komunikat \"*** Liczba punktów > 100000\"",
    "  i kończy pracę. Pozostałe zbiory mogą mieć dowolną liczbę wierszy.",
    "",
    "  11. Edytor zbiorów",
    "  ------------------",
    "  Kliknięcie panelu zbioru otwiera nowe okno edytora z tym zbiorem; gdy",
    "  zbioru jeszcze nie ma, okno jest puste i można w nim wpisać dane, a potem",
    "  je zapisać. Każde kliknięcie otwiera kolejne, niezależne okno. Edytor",
    "  oferuje:",
    "     - nowy plik, otwarcie dowolnego zbioru, zapis i zapis pod inną nazwą,",
    "     - drukowanie zbioru,",
    "     - szukanie ciągu znaków (z rozróżnieniem wielkości liter),",
    "     - wycinanie, kopiowanie do schowka i wklejanie ze schowka,",
    "     - cofanie ostatniej zmiany (o 1 krok),",
    "     - pogrubienie czcionki, zmianę jej wielkości suwakiem lub wpisaniem",
    "       liczby od 5 do 20 oraz wybór czcionki (także do druku),",
    "     - zamknięcie okna przyciskiem \"ZAMKNIJ\", z pytaniem",
    "       \"Czy zapisać zmiany ?\", gdy tekst zmieniono.",
    "  Przez edytor można też zmienić zbiór wyników w zbiór danych, na przykład",
    "  zapisać BLH_n.1 jako BLH_n.",
    "",
    "  12. Pomoc i zakończenie pracy",
    "  -----------------------------",
    "  Napis \"INFO\" otwiera to okno pomocy; można otworzyć ich kilka naraz. Tekst",
    "  wpisany w oknie pomocy nie jest nigdzie zapisywany. Przycisk \"Wyjście =>\"",
    "  kończy pracę programu.",
    "",
    "  13. Komunikaty programu",
    "  -----------------------",
    "     komunikat                                 znaczenie",
    "     *** Brak pliku: quavelor_5021RM.bin       brak pliku modelu; koniec pracy",
    "     *** Brak zbioru danych                    brak danych; nic nie obliczono",
    "     * ALE WYBIERZ NAJPIERW UKLAD ODNIESIENIA  nie wybrano układu odniesienia",
    "     .../bl->.../bln                           początek zadania 1, 2, 3 lub 5",
    "     koniec obliczeń                           wszystkie zadania wykonano",
    "     *** BLH.grs - błędny rekord: ...          błąd w BLH.grs; koniec pracy",
    "     *** Liczba punktów > 100000               za dużo punktów; koniec pracy",
    "     *** Wyrównanie sieci niewykonane: ...     zadanie 5 bez wyniku; przyczyna",
    "                                               także w HN.wyr",
    "     Czy zapisać zmiany ?                      pytanie edytora przy zamykaniu",
    "     Nie można odnaleźć łańcucha               szukanego tekstu dalej nie ma",
    "",
    "@models",
    "",
    "  PUBLIKACJE I MATERIAŁY ŹRÓDŁOWE",
    "  ===============================",
    "",
    "  [1]  Moritz H. (2000): Geodetic Reference System 1980. Journal of Geodesy,",
    "       74(1), 128-133.",
    "  [2]  Boucher C., Altamimi Z. (1992): The EUREF Terrestrial Reference System",
    "       and its first realizations. Veröffentlichungen der Bayerischen",
    "       Kommission für die Internationale Erdmessung, Heft 52, München.",
    "  [3]  Altamimi Z., Collilieux X., Métivier L. (2011): ITRF2008: an improved",
    "       solution of the International Terrestrial Reference Frame. Journal of",
    "       Geodesy, 85(8), 457-473.",
    "  [4]  Pavlis N.K., Holmes S.A., Kenyon S.C., Factor J.K. (2012):",
    "       The development and evaluation of the Earth Gravitational Model 2008",
    "       (EGM2008). Journal of Geophysical Research, 117, B04406.",
    "  [5]  Lemoine F.G. i in. (1998): The Development of the Joint NASA GSFC and",
    "       the National Imagery and Mapping Agency (NIMA) Geopotential Model",
    "       EGM96. NASA/TP-1998-206861, Greenbelt.",
    "  [6]  Rozporządzenie Rady Ministrów z dnia 15 października 2012 r. w sprawie",
    "       państwowego systemu odniesień przestrzennych (Dz. U. 2012 poz. 1247).",
    "  [7]  Heiskanen W.A., Moritz H. (1967): Physical Geodesy. W.H. Freeman and",
    "       Company, San Francisco.",
    "  [8]  Hofmann-Wellenhof B., Moritz H. (2006): Physical Geodesy. Wydanie 2,",
    "       Springer, Wien - New York.",
    "  [9]  Moritz H. (1980): Advanced Physical Geodesy. Wichmann, Karlsruhe.",
    "  [10] Molodensky M.S., Eremeev V.F., Yurkina M.I. (1962): Methods for Study",
    "       of the External Gravitational Field and Figure of the Earth. Israel",
    "       Program for Scientific Translations, Jerusalem.",
    "  [11] Torge W., Müller J. (2012): Geodesy. Wydanie 4, Walter de Gruyter,",
    "       Berlin - Boston.",
    "  [12] Vaníček P., Krakiwsky E.J. (1986): Geodesy: The Concepts. Wydanie 2,",
    "       North-Holland, Amsterdam.",
    "  [13] Hofmann-Wellenhof B., Lichtenegger H., Wasle E. (2008): GNSS - Global",
    "       Navigation Satellite Systems: GPS, GLONASS, Galileo and more.",
    "       Springer, Wien - New York.",
    "  [14] Jekeli C. (2000): Heights, the Geopotential, and Vertical Datums.",
    "       Report No. 459, The Ohio State University, Columbus.",
    "  [15] Materiały sympozjów podkomisji EUREF Międzynarodowej Asocjacji",
    "       Geodezji (IAG) o układzie ETRS89 i sieci EUVN, wraz z krajowymi",
    "       sprawozdaniami Polski o sieciach EUREF-POL, POLREF i ASG-EUPOS.",
    "",
    "_________________________________________________________________________________",
    "  Opracowanie: zespół projektu Quavelor_5021RM",
    "_________________________________________________________________________________",
    "",
    "",
};

// Characters, not bytes: every UTF-8 byte that does not continue a sequence.
std::size_t Characters(std::string_view utf8) {
  std::size_t count = 0;
  for (char c : utf8) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

// The words of `text`; a word of one character (a Polish "i", "w", "z" or a
// digit) never ends a line, so it comes joined to the word after it.
std::vector<std::string> Words(std::string_view text) {
  std::vector<std::string> words;
  bool glue = false;
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t space = std::min(text.find(' ', at), text.size());
    const std::string_view word = text.substr(at, space - at);
    at = space + 1;
    if (word.empty()) continue;
    if (glue) {
      words.back() += ' ';
      words.back() += word;
    } else {
      words.emplace_back(word);
    }
    glue = Characters(word) == 1;
  }
  return words;
}

// Appends `text` as lines of at most kParagraphWidth characters, each begun
// with kIndent, broken between words.
void AppendParagraph(std::vector<std::string>& lines, std::string_view text) {
  std::string line(kIndent);
  for (const std::string& word : Words(text)) {
    if (line.size() > kIndent.size() && Characters(line) + 1 + Characters(word) > kParagraphWidth) {
      lines.push_back(line);
      line = kIndent;
    }
    if (line.size() > kIndent.size()) line += ' ';
    line += word;
  }
  if (line.size() > kIndent.size()) lines.push_back(line);
}

// Degrees as the text writes them: "48°", "54.88°", "0.01°".
std::string Degrees(long double degrees) {
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.6Lf", degrees);
  std::string text(digits);
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text + "°";
}

// "PL-geoid2021 (2021)".
std::string NameAndYear(const ModelDescription& model) {
  return model.Year == 0 ? model.Name : model.Name + " (" + std::to_string(model.Year) + ")";
}

// The paragraphs that describe an official model: what the grid is, where it
// lies and whose model it is.
void AppendOfficialModel(std::vector<std::string>& lines, const HelpModel& model) {
  const GridGeometry& grid = model.Geometry;
  std::string text =
      "Program Quavelor_5021RM stosuje numeryczny model quasi-geoidy obejmujący obszar Polski "
      "do obliczeń na danych pomiarowych. Model jest regularną siatką anomalii wysokości N, "
      "czyli odstępów quasi-geoidy od elipsoidy GRS80 [1], liczonych wzdłuż normalnej do "
      "elipsoidy. Siatka ma oczko " +
      Degrees(1 / grid.RowStepsPerDegree) + " x " + Degrees(1 / grid.ColStepsPerDegree) +
      " i pokrywa pas szerokości geodezyjnej B od " + Degrees(grid.SouthDegrees) + " do " +
      Degrees(grid.NorthDegrees()) + " oraz pas długości geodezyjnej L od " +
      Degrees(grid.WestDegrees) + " do " + Degrees(grid.EastDegrees()) + ", co daje " +
      std::to_string(grid.Rows) + " x " + std::to_string(grid.Cols) + " = " +
      std::to_string(grid.Nodes()) + " węzłów.";
  if (model.HasNoData) {
    text +=
        " Węzły poza obszarem opracowania modelu nie mają wartości N; punkt, przy którym "
        "brakuje wartości w którymś z czterech otaczających go węzłów, leży poza obszarem "
        "modelu.";
  }
  AppendParagraph(lines, text);
  lines.emplace_back();
  AppendParagraph(lines, "Obecnie program stosuje model " + NameAndYear(model.Description) +
                             ", opracowany i udostępniany przez Główny Urząd Geodezji "
                             "i Kartografii. Model prowadzi od wysokości elipsoidalnych "
                             "w układzie PL-ETRF2000, na przykład z pomiarów GNSS [13], "
                             "wprost do wysokości normalnych w układzie " +
                             HeightSystemWithEpsg(model.Description.Heights) +
                             ". Modele znane programowi, ich pliki i licencję modeli "
                             "urzędowych opisuje rozdział 14.");
}

// What the text says of normal heights in PL-EVRF2007-NH.
void AppendEvrf2007Heights(std::vector<std::string>& lines) {
  AppendParagraph(lines, "Wysokości normalne odnoszą się do układu " +
                             HeightSystemWithEpsg(HeightSystem::Evrf2007) +
                             ", od 1 stycznia 2024 r. jedynego państwowego układu wysokości "
                             "normalnych w Polsce (rozporządzenie [6] ze zmianami).");
}

// What the text says of normal heights in PL-KRON86-NH with an official
// model: the system of older work since 2024.
void AppendKron86HeightsOfOldWork(std::vector<std::string>& lines) {
  AppendParagraph(lines, "Wysokości normalne odnoszą się do układu " +
                             HeightSystemWithEpsg(HeightSystem::Kron86) +
                             ", obowiązującego w Polsce do końca 2023 r.; służy on do "
                             "kontynuacji starszych prac. Od 1 stycznia 2024 r. jedynym "
                             "państwowym układem wysokości normalnych jest PL-EVRF2007-NH.");
}

// Section 13: the models the program knows, which of them for which heights,
// where their files are looked for, and the licence of the official ones.
void AppendKnownModels(std::vector<std::string>& lines) {
  lines.emplace_back("  14. Modele quasi-geoidy");
  lines.emplace_back("  -----------------------");
  AppendParagraph(lines,
                  "Program zna cztery modele quasi-geoidy, każdy w pliku o ustalonej nazwie "
                  "(wielkość liter nie ma znaczenia):");
  for (const KnownModel& known : kKnownModels) {
    lines.push_back("     " + ModelTitle(known));
    lines.push_back("        plik " + std::string(known.FileName));
  }
  lines.emplace_back();
  AppendParagraph(lines,
                  "Model quavelor_5021RM jest modelem programu, wyprowadzonym z modelu EGM2008 "
                  "[4] i skalibrowanym na polskich osnowach satelitarno-niwelacyjnych; "
                  "pozostałe są modelami urzędowymi Głównego Urzędu Geodezji i Kartografii.");
  lines.emplace_back();
  AppendParagraph(lines,
                  "Model określa układ wysokości normalnych: wysokości normalne danych i wyników "
                  "odnoszą się do układu modelu w użyciu. Od 1 stycznia 2024 r. jedynym "
                  "państwowym układem wysokości normalnych w Polsce jest PL-EVRF2007-NH "
                  "(EPSG:9651); do bieżących prac służy model PL-geoid2021. Układ PL-KRON86-NH "
                  "(EPSG:9650, Kronstadt '86) obowiązywał do końca 2023 r.; modele PL-geoid2011 "
                  "w tym układzie i quavelor_5021RM służą do prac w dawnym układzie, na "
                  "przykład do uzupełnienia lub sprawdzenia wcześniejszych opracowań.");
  lines.emplace_back();
  AppendParagraph(lines,
                  "Pliki modeli program szuka kolejno: w swoim folderze, w folderze roboczym, "
                  "w folderze quavelor danych użytkownika ($XDG_DATA_HOME/quavelor, zwykle "
                  "~/.local/share/quavelor) i w folderach quavelor danych systemu "
                  "($XDG_DATA_DIRS, zwykle /usr/local/share/quavelor i /usr/share/quavelor). "
                  "Każdy model pochodzi z pierwszego z tych miejsc, w którym leży jego plik. "
                  "Gdy zmienna środowiskowa QUAVELOR_MODEL wskazuje plik modelu, program "
                  "używa wyłącznie tego pliku.");
  lines.emplace_back();
  AppendParagraph(lines,
                  "Na liście \"Model quasi-geoidy:\" w oknie głównym są modele znalezione "
                  "przy uruchomieniu programu. Obliczenia używają modelu wybranego na liście, "
                  "a program pamięta wybór do następnego uruchomienia; bez wyboru bierze "
                  "pierwszy znaleziony model w kolejności powyższego wykazu. Model w użyciu "
                  "widać też na pasku stanu, a napisy okna głównego i tego okna pomocy podają "
                  "jego układ wysokości.");
  lines.emplace_back();
  AppendParagraph(lines,
                  "Modele PL-geoid2021 i PL-geoid2011 opracował i udostępnia Główny Urząd "
                  "Geodezji i Kartografii na licencji Creative Commons Uznanie autorstwa 4.0 "
                  "(https://creativecommons.org/licenses/by/4.0/); do formatu GeoTIFF "
                  "przekształcił je projekt danych biblioteki PROJ (PROJ-data). Przy "
                  "korzystaniu z nich należy podać:");
  lines.push_back("        " + std::string(kOfficialModelCredit));
}

// `line` with its tokens replaced for `model`.
std::string WithTokens(std::string_view line, const ModelDescription& model) {
  std::string text(line);
  for (const auto& [token, value] :
       {std::pair{std::string_view("{heights}"), NormalHeightsName(model.Heights)},
        std::pair{std::string_view("{system}"), HeightSystemName(model.Heights)}}) {
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at)) {
      text.replace(at, token.size(), value);
      at += value.size();
    }
  }
  return text;
}

}  // namespace

std::vector<std::string> HelpTextLines(const HelpModel& model) {
  const ModelDescription& description = model.Description;
  std::vector<std::string> lines;
  for (std::string_view line : kHelpText) {
    if (line == "@model") {
      if (IsOfficialModel(description)) {
        AppendOfficialModel(lines, model);
      } else {
        lines.insert(lines.end(), std::begin(kOwnModelParagraph), std::end(kOwnModelParagraph));
      }
    } else if (line == "@heights") {
      if (description.Heights == HeightSystem::Kron86 && !IsOfficialModel(description)) {
        lines.insert(lines.end(), std::begin(kKron86Heights), std::end(kKron86Heights));
      } else if (description.Heights == HeightSystem::Kron86) {
        AppendKron86HeightsOfOldWork(lines);
      } else {
        AppendEvrf2007Heights(lines);
      }
    } else if (line == "@models") {
      AppendKnownModels(lines);
    } else {
      lines.push_back(WithTokens(line, description));
    }
  }
  return lines;
}

}  // namespace qv
