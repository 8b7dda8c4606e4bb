// Starting Debian's Chromium (over CDP) and Firefox ESR (over WebDriver
// BiDi) headless for the page's tests, each with a fresh profile in a
// temporary folder that goes when the browser closes, offline.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import puppeteer from "puppeteer-core";

const CHROMIUM_FLAGS = ["--disable-gpu", "--disable-quic", "--no-first-run",
  "--disable-background-networking", "--disable-component-update", "--disable-sync",
  "--no-default-browser-check", "--lang=de-DE"];

export const BROWSERS = ["chromium", "firefox"];

// The browser, with close() that removes its profile too.
export async function launch(name, { downloads } = {}) {
  const profile = mkdtempSync(join(tmpdir(), "zapfel-" + name + "-"));
  const downloadBehavior = downloads ? { policy: "allow", downloadPath: downloads } : undefined;
  let browser;
  if (name === "chromium") {
    const args = [...CHROMIUM_FLAGS];
    if (process.getuid && process.getuid() === 0) args.push("--no-sandbox");
    browser = await puppeteer.launch({ browser: "chrome", executablePath: "/usr/bin/chromium",
      headless: true, userDataDir: profile, args, downloadBehavior });
  } else {
    browser = await puppeteer.launch({ browser: "firefox", executablePath: "/usr/bin/firefox-esr",
      headless: true, userDataDir: profile, protocol: "webDriverBiDi", downloadBehavior,
      extraPrefsFirefox: {
        "network.dns.disablePrefetch": true, "app.update.enabled": false,
        "browser.download.dir": downloads || profile, "browser.download.folderList": 2,
        "browser.download.useDownloadDir": true, "browser.download.always_ask_before_handling_new_types": false,
        "intl.accept_languages": "de-DE",
        // Several downloads from one page in a row are the test's, not spam.
        "browser.download.enable_spam_prevention": false,
      } });
  }
  const close = browser.close.bind(browser);
  browser.close = async () => {
    try {
      await close();
    } finally {
      rmSync(profile, { recursive: true, force: true });
    }
  };
  return browser;
}

// The page opened from disk, once the calculator has started; every request
// it makes besides the page itself is counted in page.requests.
export async function openPage(browser, url) {
  const page = await browser.newPage();
  page.requests = [];
  page.on("request", (r) => {
    if (r.url() !== url.split("#")[0] && r.url() !== url) page.requests.push(r.url());
  });
  page.errors = [];
  page.on("pageerror", (e) => page.errors.push(String(e)));
  await page.goto(url);
  await page.waitForSelector("html[data-ready='1']", { timeout: 30000 });
  return page;
}
