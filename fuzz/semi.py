#!/usr/bin/env python3
# Writes the seed corpora of the fuzz targets from the byte fixtures of the
# unit tests.  Inputs kept by the fuzzer (regressions) live beside the seeds
# under names starting with "regressione-" and are never rewritten here.
import os
import sys

CORPUS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "corpus")


def hx(s):
    return bytes.fromhex(s.replace("\n", " "))


def rip(b, n):
    return (b + " ") * n


def seme(target, nome, dati):
    cartella = os.path.join(CORPUS, target)
    os.makedirs(cartella, exist_ok=True)
    with open(os.path.join(cartella, "seme-" + nome), "wb") as f:
        f.write(dati)


# Survey file: header of job CASCINA dated 261015, station ST1 (height 1.5)
# and detail point P1 (tests/support/rilievo_esempio.cpp).
def intestazione(conteggio):
    return ("45 44 50 20 1A 20 00 32 36 31 30 31 35 "
            "43 41 53 43 49 4E 41 " + rip("20", 43) +
            "4D 14 00 20 00 00 00 00 00 14 00 20 00 00 00 00 00 "
            "14 00 20 00 " + conteggio + " 20 20 20 00 00 00 00 ")


CODA = rip("00", 24) + rip("20", 5) + rip("00", 4)
STAZIONE = ("53 53 54 31 20 20 " + rip("00", 24) +
            "00 00 00 00 00 00 40 81 00 00 " + rip("20", 20) + CODA)
PUNTO = ("2E 50 31 20 20 20 00 00 00 00 00 00 48 87 "
         "00 00 00 00 00 00 48 87 00 00 00 00 00 00 00 80 "
         "00 00 00 00 00 00 00 81 05 00 53 70 69 67 6F 6C 6F " +
         rip("20", 13) + CODA)
seme("rilievo", "vuoto", hx(intestazione("00 00")))
seme("rilievo", "stazione-punto", hx(intestazione("02 00") + STAZIONE + PUNTO))
seme("rilievo", "conteggio-oltre",
     hx(intestazione("03 00") + STAZIONE + PUNTO))
seme("rilievo", "troncato", hx(intestazione("02 00") + STAZIONE)[:-40])
seme("rilievo", "due-stazioni", hx(intestazione("04 00") + STAZIONE + PUNTO +
                                   STAZIONE.replace("53 53 54 31", "53 53 54 32", 1) + PUNTO))

# Typology table (tests/unit/formats/tipologie_test.cpp).
INTEST_TIPO = "45 44 50 20 1A " + rip("20", 25) + rip("00", 6)
seme("tipologie", "intestazione", hx(INTEST_TIPO))
seme("tipologie", "codice-1",
     hx(INTEST_TIPO + "41 42 20 00 20 00" + rip("20", 24) + "01 00 02 00 03 00"))
seme("tipologie", "cp437",
     hx(INTEST_TIPO + "43 49 54 54 85 E1" + rip("00", 24) + rip("00", 6)))
piena = INTEST_TIPO
for c in range(1, 100):
    d = "T%d" % c
    piena += " ".join("%02X" % ord(ch) for ch in d) + " " + rip("20", 30 - len(d))
    meno = (-c) & 0xFFFF
    piena += "%02X 00 %02X %02X 07 00 " % (c, meno & 0xFF, meno >> 8)
seme("tipologie", "piena", hx(piena))

# Settings (tests/unit/archive/config_test.cpp).
seme("cfg", "default",
     b"# Configurazione di ZOR\nporta=/dev/ttyUSB0\nbaud=1200\nmodo=7E1\n"
     b"rtscts=N\nsilenzio=15\ndir_kalpendo=.\ndir_pregeo=.\nstampante=\n")
seme("cfg", "righe-di-ogni-tipo",
     b"# commento=ignorato\r\n   porta   =   COM3  \r\n  # baud=9600\n"
     b"riga senza uguale\n\nmodo=8N1\rsilenzio=abc\n"
     b"chiave=valore=con=uguali\nmodo=7E1")
seme("cfg", "utf8", "dir_pregeo=/home/geometra/città\n".encode())

# Encodings: MBF8 fields of known values (tests/unit/formats/mbf8_test.cpp)
# followed by code page 437 text.
seme("codifiche", "uno-e-mezzo", hx("00 00 00 00 00 00 40 81") + b"ST1")
seme("codifiche", "cento", hx("00 00 00 00 00 00 48 87") + bytes([0x85, 0xE1]))
seme("codifiche", "negativo", hx("00 00 00 00 00 00 80 80") + b"\xff\x00")
seme("codifiche", "utf8", "CITTÀ è ß €".encode())

# Received lines (tests/unit/instrument/conversione_test.cpp and
# crea_elaborazione_test.cpp): .RIL files as the reception writes them.
def ril(*righe):
    return "".join(r + "\r\n" for r in righe).encode() + b"\x1a"


seme("ricevuti", "due-stazioni",
     ril("2=A", "3=1.5", "5=B", "7=1", "8=2", "9=3", "5=X", "7=1", "2=B",
         "5=A", "7=1", "8=2", "9=3", "10=1", "$"))
seme("ricevuti", "codici",
     ril("2=A", "4=12", "5=P", "7=1", "8=2", "9=3", "4=abc", "5=Q", "7=1",
         "8=2", "9=3", "4=7.9", "5=R", "7=1", "8=2", "9=3", "4=-3.7"))
seme("ricevuti", "fuori-scala",
     ril("2=A", "3=1e999", "4=40000", "4=-32769", "5=P", "7=1", "8=2",
         "9=1e-300", "6=1e39", "4=32767", "5=Q", "7=1", "8=2", "9=3"))
seme("ricevuti", "spazi-e-bit-7",
     hx("B2 3D C1 0D 35 3D 1A 31 0A 0A 20 09 1C 0D 37") +
     ril("2= STAZIONE ", "5= P12345 ", "7=+1e2", "8=.5", "9=3."))

# The receive loop (tests/unit/instrument/ricezione_test.cpp): a first
# byte choosing a silent (even) or failing (odd) port at the end, then
# control bytes, each followed by the bytes it delivers.
def flusso(fine, *pezzi):
    out = bytes([fine])
    for p in pezzi:
        if isinstance(p, int):
            out += bytes([0x80 | p])  # a pause of p seconds
        else:
            out += bytes([len(p) - 1]) + p
    return out


seme("ricezione", "fine", flusso(0, b"2=A\r\n5=1\r\n$\r\n"))
seme("ricezione", "a-pezzi", flusso(0, b"2=A\r", b"\n5=", 3, b"1\r\n7=1", 20))
seme("ricezione", "guasto", flusso(1, b"2=A\r\n5=1\r\n7=100.0"))
seme("ricezione", "bit-7-e-lf", flusso(0, bytes.fromhex("B2 3D C1 0A 35 3D 31 0D"),
                                       b"$\r\n8=2\r\n"))

# The sample jobs folder's own files.
ESEMPI = os.path.join(os.path.dirname(CORPUS), "..", "examples", "jobs")
for target, nome in (("tipologie", "TIPO.DAT"), ("cfg", "ZOR.CFG")):
    percorso = os.path.join(ESEMPI, nome)
    if os.path.exists(percorso):
        with open(percorso, "rb") as f:
            seme(target, "esempio-" + nome, f.read())

# The survey seeds serve the computation and the survey check too, and the
# check starts from the sample job's closed traverse as well.
for nome in ("stazione-punto", "due-stazioni", "conteggio-oltre"):
    with open(os.path.join(CORPUS, "rilievo", "seme-" + nome), "rb") as f:
        dati = f.read()
    seme("calcolo", nome, dati)
    seme("verifica", nome, dati)
with open(os.path.join(ESEMPI, "PODERE", "Ver0002", "ElabVer0001",
                       "PODERE.RIC"), "rb") as f:
    seme("verifica", "poligonale-chiusa", f.read())

# PQR files (tests/unit/output/pqr_test.cpp).
INTEST_PQR = b"** 71  Punti di base\r\n"
seme("pqr", "stazione-e-punti",
     INTEST_PQR + b"S1   , 1000 , 2000 , 100.5 , 2, 0, 2,VERTICE             \r\n"
     b"12   , 1010.5 , 2020.25 , 99.873 , 1 , 1 , 1 ,FABBRICATO          "
     b"SPIGOLO             \r\n"
     b"13   ,-1234.568 , .25 , 0 , 1 , 1 , 1 ,\r\n\x1a")
seme("pqr", "righe-malformate",
     b"A,1,x,3,1\r\nB,1,2,3,2\r\nA,1,,3,1\r\nA,1e999,2,3,1\r\n"
     b"A, .5 ,-.25 ,+3 ,1\r\nA,1,2,3,1,1,1,CASA, VECCHIA\r\n"
     b"A,1,2\x1a,3,1\r\nA,1,2,3,1\rB,4,5,6,1\r\n")
seme("pqr", "cp437", b"\x851,1,2,3,1,1,1,citt\x85 \xe0\r\n")

# Downloads of every format read (tests/unit/instrument/gsi_test.cpp and
# etichette_test.cpp).
GSI_STAZIONE = (b"110001+00000ST1 84..10+00001000 85..10+00002000 "
                b"86..10+00000100 88..10+00001550 ")
GSI_P204 = (b"110042+0000P204 21.102+21437500 22.102+09812340 "
            b"31..00+00045678 87..10+00001600 ")
seme("formati", "gsi8", GSI_STAZIONE + b"\r\n" + GSI_P204 + b"\r\n" +
     b"110043+0000P204 21.102+01437700 22.102+30187700 31..00+00045680 \r\n")
seme("formati", "gsi16-senza-stazione",
     b"*110002+00000000GDEM5415 21.102+0000000010000000 "
     b"22.102+0000000010000000 31..00+0000000000010000 88..10+0000000000001450 \r"
     b"*110003+00000000GDEM5416 21.104+0000000020000000 "
     b"22.104+0000000009000000 32..01+0000000000020000 \r")
seme("formati", "gsi-codice-2", b"410001+00000002 42....+00000ST9 "
     b"43...0+00001500 \r\n110002+000000P1 21.102+10000000 \r\n"
     b"110003+000000K1 81..10+00001000 82..10+00002000 \r\n")
seme("formati", "gsi-impostazioni-in-blocchi-codice", b"\r\n".join([
    b"410001+00000021 42....+00000ST1 43....+00001550 ",
    b"110002+000000P1 21.102+10000000 22.102+10000000 31..00+00010000 ",
    b"410003+0000STAZ 42....+00000ST2 43....+00001.60 44....+00001300 ",
    b"410004+0000ALBE 42....+00000PINO 43....+00000030 45....+00000012 ",
    b"110005+000000P2 21.102+20000000 22.102+10000000 31..00+00020000 ",
]) + b"\r\n")
seme("formati", "gsi-parole-irregolari", b"\r\n".join([
    b"110001+00000ST1 84..10+00001000 85..10+00002000 86..+00000100 "
    b"88..10+00001550 ",
    b"11+0000P204  21.102+0000000021437500 22.102+09812340 ?? "
    b"31..00+00045678 87..10+00001600",
    b"11....+ 21.109+10000000 22.102+10000000 ",
    b"110004+000000P5 21.102+10000000 31..+00010000 88..10+99999999 ",
]) + b"\r\n")
seme("formati", "gsi-sessanta-secondi", b"\r\n".join([
    b"110001+00000ST1 88..10+00001550 ",
    b"110002+000000P1 21.104+21437600 22.104+08959600 31..00+00010000 ",
    b"110003+000000P2 21.104+21460000 22.104+09000000 31..00+00010000 ",
    b"110004+000000P3 21.104+21437610 22.104+09000000 31..00+00010000 ",
]) + b"\r\n")
seme("formati", "gsi-nomi-ripetuti", b"\r\n".join([
    b"110001+00000ST1 88..10+00001550 ",
    b"110002+000000P1 21.102+10000000 22.102+10000000 31..00+00010000 ",
    b"110003+000000P1 21.102+35000000 22.102+30000000 31..00+00080000 ",
    b"110004+000000P2 21.102+20000000 22.102+10000000 31..00+00020000 ",
    b"110005+000000P2 21.102+00000100 22.102+30000000 31..00+00020005 ",
    b"110006+00000ST2 88..10+00001500 ",
    b"110007+000000P1 21.102+30000000 22.102+30000000 31..00+00010000 ",
]) + b"\r\n")
seme("formati", "etichette-facce-e-unita",
     b"0=lavoro\r\n23=0012\r\n2=ST1\r\n3=1.500\r\n62=RO\r\n21=0\r\n7=0.0000\r\n"
     b"8=90.0000\r\n5=P1\r\n4=MURO\r\n24=123.4550\r\n25=88.5\r\n"
     b"17=303.4610\r\n18=271.0950\r\n11=25.300\r\n5=K\r\n37=1\r\n38=2\r\n"
     b"23=0024\r\n5=P2\r\n7=1600\r\n9=10\r\n")


# Sokkia SDR33 and SDR2x (tests/unit/instrument/sdr_test.cpp).
def c(t, n):
    return t.ljust(n, b" ")


def i16(t):
    return c(t, 16)


seme("formati", "sdr33",
     b"\x02\r\n00NM" + i16(b"SDR33 V04-04.02") +
     c(b"16-\xc4\xc5\xca-26 10:32", 20) + b"11111\r\n" +
     c(b"01NM", 50) + b"1\r\n" +
     b"02NM" + i16(b"ST1") + i16(b"1000.000") + i16(b"2000.000") +
     i16(b"100.000") + i16(b"1.550") + b"PILASTRO\r\n" +
     b"03NM" + i16(b"1.600") + b"\r\n" +
     b"07KI" + i16(b"ST1") + i16(b"B1") + i16(b"0.0000") + i16(b"90.0000") +
     b"\r\n" +
     b"09F1" + i16(b"ST1") + i16(b"1001") + i16(b"45.678") + i16(b"88.3000") +
     i16(b"123.4550") + b"MURO\r\n" +
     b"09F2" + i16(b"ST1") + i16(b"1001") + i16(b"45.680") +
     i16(b"271.7000") + i16(b"303.4560") + b"MURO\r\n" +
     b"08KI" + i16(b"K1") + i16(b"1") + i16(b"2") + i16(b"3") + b"\r\n" +
     b"13NMnota\r\n\x031234\r\n")
seme("formati", "sdr2x",
     b"00NM" + c(b"SDR20 V03-05", 36) + b"22112\r\n" +
     b"02NMS1  " + c(b"1", 30) + c(b"5.000", 10) + b"\r\n" +
     b"09F1S1  P1  1234.56789100.00000050.0000000\r\n" +
     b"D9F2S1  P1  1234.56789300.000000250.000000\r\n")
# An imported file's text as the SDR and Topcon GTS memory readers get it:
# decoded into UTF-8 behind a byte-order mark, an SDR field of 16
# characters holding more bytes (sdr_test.cpp, topcon_gts_test.cpp).
seme("formati", "sdr33-testo-di-un-file",
     b"\xef\xbb\xbf" +
     ("00NM" + "SDR33 V04-04.02".ljust(16) + "16-DEC-26 10:32".ljust(20) +
      "11111\r\n" +
      "02NM" + "Città".ljust(64) + "1.500\r\n" +
      "09F1" + "Città".ljust(16) + "Più".ljust(16) + "10.000".ljust(16) +
      "90.0000".ljust(16) + "90.0000".ljust(16) + "Muro già €\r\n")
     .encode("utf-8"))
seme("formati", "topcon-gts-testo-di-un-file",
     b"\xef\xbb\xbf" +
     ("_'Città_)1.550_+Più_ ?+00012345m0953020+2104550g+00012311t00000"
      "_*Muro già_,1.500").encode("utf-8"))

# Nikon RAW V2.00 (tests/unit/instrument/nikon_test.cpp).
seme("formati", "nikon-raw",
     b"CO,Nikon RAW data format V2.00\r\nCO,Dist Units: Metres\r\n"
     b"CO,Angle Units: DDDMMSS\r\nCO,Zero VA: Zenith\r\n"
     b"ST,100,,101,,1.550,0.0000,0.0000\r\n"
     b"F1,101,1.600,50.000,0.0000,90.0000,10:00:00\r\n"
     b"F2,101,1.600,50.002,180.0010,270.0010,10:00:30\r\n"
     b"SS,1,1.700,45.678,123.4550,88.3000,10:01:00,FENCE\r\n"
     b"SS,2,,30.000,10.3000,95.0000,12\r\n"
     b"*SS,3,1.700,20.000,0.0000,90.0000,10:02:00,X\r\n"
     b"SS,3,1.700,20.000,0.0000,90.0000, 10:02:00,X\r\n"
     b"UP,K1,,1000.000,2000.000,100.000,CTRL\r\n"
     b"CP,4,1,1.700,25.000,200.0000,90.0000,10:03:00,CODE\r\n\x1a")
seme("formati", "nikon-clone-gon-piedi",
     b"CO,Spectra Precision Raw data\r\nCO,Dist Units: US Feet\r\n"
     b"CO,Angle Units: Gons\r\nCO,VA: Horizontal\r\n"
     b"ST,S1,,B,,5.000,,150.0000\r\nSS,P,5.000,100.000,50.0000,1.0000\r\n"
     b"F2,P,5.000,100.000,250.0000,199.0000\r\n")

seme("formati", "nikon-impostazione-nei-commenti",
     b"CO,Nikon RAW data format V2.00\r\nCO,Dist Units: Feet\r\n"
     b"CO,Angle Units: DDDMMSS\r\nCO,TI INPUT th 5.000 ih=4.500\r\n"
     b"CO,TI HOLD Hz 123.4550\r\nSS,1,,50.000,0.0000,90.0000,10:00:00\r\n"
     b"CO,TI INPUT th 6.000 ih 1e40\r\nCO,TI HOLD Hz: 0.6000\r\n"
     b"SS,2,,45.678,123.4550,88.3000,10:01:00\r\n")

seme("formati", "nikon-impostazioni-a-spazi",
     b"CO,Nikon RAW data format V2.00\r\nCO,Dist Units: Metres\r\n"
     b"CO,Angle Units: Gons\r\nCO,TI  INPUT  th 1.600 m   ih 1.500 m\r\n"
     b"CO,TI\tHOLD\tHz 0.0000\r\nSS,1,,50.000,0.0000,90.0000,10:00:00\r\n"
     b"CO,TI INPUT ih 5.000 ft th 1.7m\r\nCO,TI INPUT ih 1.2xx\r\n"
     b"SS,2,,10.000,0.0000,90.0000,10:00:00\r\n"
     b"CO,TI HOLD Hz 10.0000\r\nSS,STAZ1,,10.000,0.0000,90.0000\r\n")

# The card's job file: the code after the name; accented names in UTF-8,
# Windows-1252 and code page 437 (tests/unit/instrument/etichette_test.cpp
# and conversione_test.cpp).
seme("formati", "etichette-scheda-codice-dopo-il-nome",
     b"0=RILIEVO\r\n2=ST1\r\n3=1.5\r\n0=\r\n5=P1\r\n4=12\r\n7=1\r\n"
     b"8=2\r\n9=3\r\n0=\r\n5=P2\r\n4=MURO\r\n7=4\r\n8=5\r\n9=6\r\n")
for nome, codifica in (("utf8", "utf-8"), ("cp1252", "cp1252"),
                       ("cp437", "cp437")):
    seme("formati", "etichette-accenti-" + nome,
         ("2=Città\r\n0=\r\n5=Pè1\r\n4=Muro già\r\n7=1\r\n8=2\r\n"
          "9=3\r\n5=Più\r\n4=Fosso ½\r\n7=1\r\n8=2\r\n9=3\r\n")
         .encode(codifica))
seme("formati", "etichette-accenti-senza-cp437",
     "2=Łódź\r\n5=P€\r\n7=1\r\n8=2\r\n9=3\r\n".encode("utf-8"))


# Zeiss M5 lines (tests/unit/instrument/m5_test.cpp).
def m5(adr, tipo, info, valori=(), flag=" "):
    r = "For M5|Adr %05d|%-3s %-27s|" % (adr, tipo, info)
    for t, v, u in valori:
        r += "%-2s %14s %-4s|" % (t, v, u)
    r += (" " * 22 + "|") * (3 - len(valori))
    return (r + flag).encode("utf-8")


seme("formati", "m5-stazione-e-facce", b"\r\n".join([
    m5(1, "TI", "KN STAT"),
    m5(2, "PI1", "S                       100",
       [("X", "1000.000", "m"), ("Y", "2000.000", "m"), ("Z", "100.000", "m")]),
    m5(3, "TI", "INPUT", [("ih", "1.550", "m"), ("th", "1.600", "m")]),
    m5(4, "PI1", "A                       101",
       [("Hz", "0.0000", "gon"), ("V1", "100.0000", "gon"), ("SD", "50.000", "m")]),
    m5(5, "PI1", "7                        P1",
       [("Hz", "100.0000", "gon"), ("V1", "98.0000", "gon"), ("SD", "20.000", "m")]),
    m5(6, "PI1", "7                        P1",
       [("Hz", "300.0010", "gon"), ("V1", "302.0010", "gon"), ("SD", "20.002", "m")]),
    b"END", b""]))
seme("formati", "m5-unita-e-scarti", b"\r".join([
    m5(1, "TI", "UN STAT", [("ih", "1.400", "m")]),
    m5(2, "PI1", "P1", [("Hz", "123.4550", "DMS"), ("V3", "2.0000", "gon"),
                        ("SD", "10.000", "ft")]),
    m5(3, "PI1", "P2", [("Hz", "90.0000", "deg"), ("V1", "1600.0", "mil"),
                        ("HD", "30.000", "m")]),
    m5(4, "PI1", "P8", [("Hz", "1.0000", "gon")], "E"),
    m5(5, "PI1", "K1", [("X", "1.000", "m"), ("Y", "2.000", "m")]),
    b""]))

seme("formati", "m5-orientamento-prima-della-stazione", b"\r\n".join([
    m5(1, "TI", "KN STAT"),
    m5(2, "TI", "INPUT", [("ih", "1.550", "m"), ("th", "1.600", "m")]),
    m5(3, "PI1", "A                       101",
       [("Hz", "0.0000", "gon"), ("V1", "100.0000", "gon"), ("SD", "50.000", "m")]),
    m5(4, "PI1", "S                       100"),
    m5(5, "PI1", "7                        P1",
       [("Hz", "100.0000", "gon"), ("V1", "98.0000", "gon"), ("SD", "20.000", "m")]),
    m5(6, "TI", "UN STAT"),
    m5(7, "PI1", "A                       100",
       [("Hz", "0.0000", "gon"), ("V1", "100.0000", "gon"), ("SD", "50.000", "m")]),
    m5(8, "TI", "KN STAT"),
    m5(9, "PI1", "A                     Città",
       [("Hz", "0.0000", "gon"), ("V1", "100.0000", "gon"), ("SD", "50.000", "m")]),
    m5(10, "PI1", "7                       Più",
       [("Hz", "100.0000", "gon"), ("V1", "98.0000", "gon"), ("SD", "20.000", "m")]),
    b"END", b""]))

# The older Zeiss recorders' formats, recognised and not read.
seme("formati", "zeiss-r5-r4-rec500",
     b"For R5|Adr 0001|TR\r\nFor R4|Adr 0002|\r\n   0001 ST1\r\n"
     b"   0002 P1\r\nEND\r\n")

# Topcon GTS memory items in serial blocks, GTS-7 text and Carlson RW5
# (tests/unit/instrument/topcon_test.cpp and rw5_test.cpp).
TOPCON = (b"_'ST1_(BASE_)1.550_+17_ ?+00012345m0953020+2104550g+00012311t00000"
          b"_*FENCE_,1.500_+17_ ?+00012347m3046960+0104550g+00012311t_+18_ ?"
          b"+00010000f0900000+2104550d+00010000t_+ST1_ <0953020+0000000g_")
TOPCON += b" " * ((128 - len(TOPCON) % 128) % 128)
seme("formati", "topcon-memoria", b"".join(
    b"\x02" + TOPCON[i:i + 128] + b"4711\x03\r\n"
    for i in range(0, len(TOPCON), 128)) + b"\x04")
seme("formati", "topcon-gts7",
     b"GTS-700 V1.0\r\nUNITS   F,D\r\nSTN     ST1,5.085,\r\n"
     b"XYZ     1000.000,2000.000,100.000\r\nBKB     ST0,0.0000,10.3000\r\n"
     b"BS      ST0,5.000\r\nHV      10.3000,90.0000\r\nSS      P1,5.577,10\r\n"
     b"SD      123.4550,90.0000,10.000\r\nSD      303.4550,270.0000,10.002\r\n"
     b"FS      P3,1.700,MURO\r\nHD      300.0000,30.000,1.500\r\n"
     b"CTL     K1\r\nXYZ     1,2,3\r\n")
seme("formati", "rw5",
     b"JB,NMLAVORO,DT06-17-2016,TM10:00:00\r\r\r\n"
     b"--MO,AD0,UN2,SF1.00000000,EC0,EO0.0,AU0\r\n--commento \xb0\r\n"
     b"OC,OP1,N 5000.000,E 5000.000,EL100.000,--stazione\r\n"
     b"LS,HI1.550,HR1.600\r\nBK,OP1,BP2,BS0.0000,BC0.0000\r\n"
     b"BD,OP1,FP2,AR0.0000,ZE90.0000,SD50.000,--\r\n"
     b"BR,OP1,FP2,AR180.0010,ZE270.0000,SD50.002\r\n"
     b"SS,OP1,FP3,AR123.4550,ZE88.4530,SD45.678,--MURO\r\n"
     b"TR,OP1,FP4,AL50.0000,VA2.0000,HD30.000\r\n"
     b"SS,OP1,FP5,AZ10.0000,CE1.5,SD30.000\r\n"
     b"SS,OP1,FP6,BRN45.3000E,ZE90,HD10\r\n"
     b"SP,PN5,N 100.000,E 200.000,EL10.000,--coord\r\n")
