#!/usr/bin/env python3
"""The teacher's guide as a reader gets it: installed from the build into a fresh folder and opened
in headless Chromium. Every picture must be decoded, every link inside the page must find its
section, every other link a file of the installed guide; nothing may come from outside, and nothing
may run. Printed on A4, no picture, table or command may stick out of the page, and no picture,
table row or command is taller than one. The menu names of
the programs are the ones the guide uses. A screenshot and a PDF are kept in --out."""
import argparse
import base64
import html.parser
import os
import re
import subprocess
import sys
import tempfile
import urllib.parse

failures = []


def fail(what):
    failures.append(what)
    print("guide_in_browser: FAILED: " + what, flush=True)


def ok(what):
    print("guide_in_browser: ok: " + what, flush=True)


class Source(html.parser.HTMLParser):
    """What the page's source asks for: scripts, handlers, and every address in an attribute."""

    def __init__(self):
        super().__init__()
        self.scripts = 0
        self.handlers = []
        self.addresses = []
        self.styles = []
        self._in_style = False

    def handle_starttag(self, tag, attrs):
        if tag == "script":
            self.scripts += 1
        if tag == "style":
            self._in_style = True
        for name, value in attrs:
            if name.startswith("on"):
                self.handlers.append(f"{tag} {name}")
            if name in ("href", "src", "srcset", "poster", "data", "action", "background") and value is not None:
                self.addresses.append((tag, name, value))
            if name == "style" and value:
                self.styles.append(value)

    def handle_endtag(self, tag):
        if tag == "style":
            self._in_style = False

    def handle_data(self, data):
        if self._in_style:
            self.styles.append(data)


def menu_names(source):
    """The names under which the menus list the programs: the Linux desktop entries and login
    sessions, and the Windows installer's Start-menu folder and entries."""
    names = set()
    packaging = os.path.join(source, "packaging")
    for folder in (packaging, os.path.join(packaging, "session")):
        for entry in sorted(os.listdir(folder)):
            if entry.endswith(".desktop") or entry.endswith(".desktop.in"):
                with open(os.path.join(folder, entry), encoding="utf-8") as f:
                    names.update(m.group(1) for m in re.finditer(r"^Name=(.+)$", f.read(), re.M))
    with open(os.path.join(packaging, "windows", "installer.cmake"), encoding="utf-8") as f:
        installer = f.read()
    names.update(re.findall(r'MUI_STARTMENUPAGE_DEFAULTFOLDER[\\"\s]+([^\\"]+)', installer))
    for block in re.findall(r"set\((?:CPACK_PACKAGE_EXECUTABLES|CPACK_NSIS_MENU_LINKS)\s(.*?)\)", installer, re.S):
        # The entries' names, beside the programs and files they start.
        names.update(re.findall(r'"([^"]*[А-Яа-я][^"]*)"', block))
    return names


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--cmake", default="cmake")
    parser.add_argument("--build", required=True)
    parser.add_argument("--source", required=True)
    parser.add_argument("--guide", required=True, help="the guide's folder under the install prefix")
    parser.add_argument("--chromium", required=True)
    parser.add_argument("--chromedriver", required=True)
    parser.add_argument("--out", required=True)
    args = parser.parse_args()
    try:
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service
    except ImportError:
        print("guide_in_browser: FAILED: no Selenium for Python: install python3-selenium")
        return 1
    os.makedirs(args.out, exist_ok=True)

    with tempfile.TemporaryDirectory(prefix="classroom-guide-") as work:
        prefix = os.path.join(work, "prefix")
        install = subprocess.run([args.cmake, "--install", args.build, "--prefix", prefix],
                                 capture_output=True, text=True)
        if install.returncode != 0:
            print(install.stdout + install.stderr)
            fail("cmake --install")
            return 1
        folder = os.path.realpath(os.path.join(prefix, args.guide))
        index = os.path.join(folder, "index.html")
        if not os.path.isfile(index):
            fail(f"no {args.guide}/index.html installed")
            return 1
        files = sorted(os.path.relpath(os.path.join(d, f), folder) for d, _, fs in os.walk(folder) for f in fs)
        ok(f"installed {args.guide}: " + " ".join(files))

        # The source: no script, no handler, no address outside the guide, no style from elsewhere.
        with open(index, encoding="utf-8") as f:
            page = f.read()
        source = Source()
        source.feed(page)
        if source.scripts or source.handlers:
            fail(f"the page runs code: {source.scripts} scripts, handlers {source.handlers}")
        for tag, name, value in source.addresses:
            scheme = urllib.parse.urlsplit(value).scheme
            if scheme or value.startswith("//"):
                fail(f"<{tag} {name}=\"{value}\"> leads outside the guide")
        for style in source.styles:
            if re.search(r"url\(|@import", style):
                fail(f"a style loads something: {style.strip()[:80]}")
        if re.search(r"@[A-Z0-9_]+@", page):
            fail("a value of the template was not filled in: " + re.search(r"@[A-Z0-9_]+@", page).group())

        profile = os.path.join(work, "profile")
        options = webdriver.ChromeOptions()
        options.binary_location = args.chromium
        for flag in ("--headless", "--no-sandbox", "--disable-gpu", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     "--disable-dev-shm-usage", f"--user-data-dir={profile}", "--window-size=1000,1400",
                     "--lang=ru"):
            options.add_argument(flag)
        driver = webdriver.Chrome(service=Service(args.chromedriver), options=options)
        try:
            driver.get("file://" + urllib.parse.quote(index))
            check_page(driver, folder, menu_names(args.source))
            check_print(driver)
            keep(driver, args.out)
        finally:
            driver.quit()

    print(f"guide_in_browser: {len(failures)} check(s) failed")
    return 1 if failures else 0


def check_page(driver, folder, names):
    pictures = driver.execute_script(
        "return Array.from(document.images).map(i => [i.getAttribute('src'), i.complete, i.naturalWidth, i.naturalHeight])")
    broken = [p[0] for p in pictures if not (p[1] and p[2] > 0 and p[3] > 0)]
    if broken or not pictures:
        fail(f"pictures not shown: {broken}" if pictures else "no pictures")
    else:
        ok(f"{len(pictures)} pictures decoded: " + " ".join(sorted({p[0] for p in pictures})))

    links = driver.execute_script(
        "return Array.from(document.querySelectorAll('[href]')).map(a => [a.getAttribute('href'), a.href,"
        " a.getAttribute('href').startsWith('#') ? document.getElementById(a.getAttribute('href').slice(1)) !== null : null])")
    inside, files, failed = 0, 0, len(failures)
    for written, resolved, found in links:
        if written.startswith("#"):
            if found:
                inside += 1
            else:
                fail(f"the link {written} finds no section")
            continue
        url = urllib.parse.urlsplit(resolved)
        path = os.path.realpath(urllib.parse.unquote(url.path))
        if url.scheme != "file" or not path.startswith(folder + os.sep):
            fail(f"the link {written} leads outside the guide ({resolved})")
        elif not os.path.isfile(path):
            fail(f"the link {written} finds no file")
        else:
            files += 1
    if inside == 0:
        fail("no links inside the page")
    if len(failures) == failed:
        ok(f"{inside} links to sections and {files} to files of the guide, all found")

    # Whatever the page fetched, it fetched from the installed folder.
    fetched = driver.execute_script("return performance.getEntriesByType('resource').map(e => e.name)")
    outside = [u for u in fetched if not u.startswith("file://")]
    if outside:
        fail(f"fetched from outside: {outside}")

    text = driver.execute_script("return document.body.innerText")
    if "ё" in text or "Ё" in text:
        fail("the page writes ё in places and е in others; it writes е throughout")
    missing = sorted(n for n in names if f"«{n}»" not in text)
    if missing:
        fail(f"menu names the guide does not use: {missing}")
    else:
        ok("the menu names in the guide: " + ", ".join(sorted(names)))


# A4 less the page's margins (15 mm each side), in CSS pixels of 1/96 inch.
PRINT_WIDTH = round((210 - 2 * 15) / 25.4 * 96)
PRINT_HEIGHT = round((297 - 16 - 18) / 25.4 * 96)


def check_print(driver):
    driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
    driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                           {"width": PRINT_WIDTH, "height": PRINT_HEIGHT, "deviceScaleFactor": 1, "mobile": False})
    outside = driver.execute_script(
        "const w = arguments[0], h = arguments[1];"
        "return Array.from(document.querySelectorAll('img, table, tr, pre, figure')).filter(e => {"
        "  const r = e.getBoundingClientRect();"
        "  return r.width > 0 && (r.right > w + 0.5 || r.left < -0.5 || (e.tagName != 'TABLE' && r.height > h));"
        "}).map(e => e.tagName + ' ' + (e.getAttribute('src') || e.className || e.textContent.slice(0, 30)))"
        " .concat(document.documentElement.scrollWidth > w ? ['the page: ' + document.documentElement.scrollWidth] : [])",
        PRINT_WIDTH, PRINT_HEIGHT)
    if outside:
        fail(f"sticking out of an A4 page ({PRINT_WIDTH} x {PRINT_HEIGHT} px): {outside}")
    else:
        ok(f"pictures, tables and commands fit an A4 page ({PRINT_WIDTH} x {PRINT_HEIGHT} px)")
    driver.execute_cdp_cmd("Emulation.clearDeviceMetricsOverride", {})
    driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})


def keep(driver, out):
    driver.save_screenshot(os.path.join(out, "guide.png"))
    size = driver.execute_script("return [document.documentElement.scrollWidth, document.documentElement.scrollHeight]")
    shot = driver.execute_cdp_cmd("Page.captureScreenshot", {
        "format": "png", "captureBeyondViewport": True,
        "clip": {"x": 0, "y": 0, "width": size[0], "height": size[1], "scale": 0.5}})
    with open(os.path.join(out, "guide-whole.png"), "wb") as f:
        f.write(base64.b64decode(shot["data"]))
    pdf = base64.b64decode(driver.execute_cdp_cmd("Page.printToPDF", {"preferCSSPageSize": True})["data"])
    with open(os.path.join(out, "guide.pdf"), "wb") as f:
        f.write(pdf)
    pages = len(re.findall(rb"/Type\s*/Page[^s]", pdf))
    if not pdf.startswith(b"%PDF") or pages == 0:
        fail("printing gave no PDF")
    else:
        ok(f"screenshots and a PDF of {pages} A4 pages in {out}")


if __name__ == "__main__":
    sys.exit(main())
