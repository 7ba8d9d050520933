#!/usr/bin/python3
# Searches documents with LibreOffice Writer's Find (findAll) for every text they show:
# each distinct paragraph or table-cell text of 2 to 40 characters that holds a Latin
# letter, a digit or a mark. Prints one line per text that Find does not find wherever it
# is shown: document <TAB> text <TAB> times shown <TAB> times found; and "checked N" per
# document. Usage: writerfind.py PROFILE_DIR DOCUMENT...
# Several documents are searched at once, each by a Writer of its own (PROFILE_DIR/N): every
# text is asked for through the bridge, one round trip after another, so one Writer spends
# minutes on a long document while the processor idles.
import concurrent.futures, os, subprocess, sys, time, unicodedata

import uno
from com.sun.star.beans import PropertyValue

HIDDEN = "\u200b\u2060\ufeff\u00ad\u200c\u200d"


def prop(name, value):
    p = PropertyValue()
    p.Name, p.Value = name, value
    return p


def paragraphs(text):
    # Every paragraph of a text, tables' cells included.
    en = text.createEnumeration()
    while en.hasMoreElements():
        part = en.nextElement()
        if part.supportsService("com.sun.star.text.TextTable"):
            for name in part.getCellNames():
                yield from paragraphs(part.getCellByName(name))
        elif part.supportsService("com.sun.star.text.Paragraph"):
            yield part.getString()


def shown_texts(doc):
    texts = list(paragraphs(doc.Text))
    frames = doc.TextFrames
    for i in range(frames.Count):
        texts += list(paragraphs(frames.getByIndex(i).Text))
    return texts


def wanted(t):
    if not 2 <= len(t) <= 40:
        return False
    for c in t:
        cat = unicodedata.category(c)
        if c.isascii() and c.isalnum() or c.isdigit():
            return True
        if cat[0] in "PS":
            return True
    return False


def search_each(profile, docs):
    # One process (and Writer) per document, as many at once as there are processors; the
    # output in the documents' order.
    def one(i):
        return subprocess.run([sys.executable, os.path.abspath(__file__), os.path.join(profile, str(i)), docs[i]],
                              stdout=subprocess.PIPE)
    workers = max(1, min(len(docs), os.cpu_count() or 1))
    with concurrent.futures.ThreadPoolExecutor(max_workers=workers) as pool:
        runs = list(pool.map(one, range(len(docs))))
    status = 0
    for r in runs:
        sys.stdout.write(r.stdout.decode("utf-8"))
        if r.returncode != 0:
            status = r.returncode
    return status


def main():
    profile, docs = sys.argv[1], sys.argv[2:]
    if len(docs) > 1:
        return search_each(profile, docs)
    pipe = "vktfind%d" % os.getpid()
    office = subprocess.Popen(["soffice", "--headless", "--invisible", "--norestore", "--nologo",
                               "-env:UserInstallation=file://" + os.path.abspath(profile),
                               "--accept=pipe,name=%s;urp;" % pipe],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
        ctx = None
        for _ in range(600):
            try:
                ctx = resolver.resolve("uno:pipe,name=%s;urp;StarOffice.ComponentContext" % pipe)
                break
            except Exception:
                if office.poll() is not None:
                    break
                time.sleep(0.1)
        if ctx is None:
            print("writerfind: Writer did not start", file=sys.stderr)
            return 2
        desktop = ctx.ServiceManager.createInstanceWithContext("com.sun.star.frame.Desktop", ctx)
        for path in docs:
            doc = desktop.loadComponentFromURL(uno.systemPathToFileUrl(os.path.abspath(path)), "_blank", 0,
                                               (prop("Hidden", True),))
            if doc is None:
                print("writerfind: cannot open %s" % path, file=sys.stderr)
                return 2
            lines = []
            for p in shown_texts(doc):
                lines += [s.strip() for s in p.split("\n")]
            plain = [l.translate({ord(c): None for c in HIDDEN}) for l in lines]
            checked = 0
            for t in sorted(set(plain)):
                if not wanted(t):
                    continue
                checked += 1
                shown = sum(l.count(t) for l in plain)
                d = doc.createSearchDescriptor()
                d.SearchString = t
                d.SearchCaseSensitive = True
                found = doc.findAll(d).Count
                if found < shown:
                    print("%s\t%s\t%d\t%d" % (os.path.basename(path), t, shown, found))
            print("checked %d %s" % (checked, os.path.basename(path)))
            doc.close(True)
        return 0
    finally:
        office.terminate()
        try:
            office.wait(30)
        except subprocess.TimeoutExpired:
            office.kill()


if __name__ == "__main__":
    sys.exit(main())
