"""LibreOffice headless on a fresh profile, its LanguageTool client pointed at
uyum-lt, driven over a UNO pipe."""
import os
import shutil
import signal
import subprocess
import tempfile
import time

CHECKER = "org.openoffice.lingu.LanguageToolGrammarChecker"

# LibreOffice 7.4 keeps the LanguageTool server under Linguistic/GrammarChecking
# (BaseURL, Username, ApiKey, IsEnabled) and asks BaseURL + /languages and + /check.
PROFILE = """<?xml version="1.0" encoding="UTF-8"?>
<oor:items xmlns:oor="http://openoffice.org/2001/registry" xmlns:xs="http://www.w3.org/2001/XMLSchema"
 xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance">
<item oor:path="/org.openoffice.Office.Linguistic/GrammarChecking/LanguageTool"><prop oor:name="BaseURL" oor:op="fuse"><value>{url}</value></prop></item>
<item oor:path="/org.openoffice.Office.Linguistic/GrammarChecking/LanguageTool"><prop oor:name="IsEnabled" oor:op="fuse"><value>true</value></prop></item>
<item oor:path="/org.openoffice.Office.Linguistic/ServiceManager/GrammarCheckerList"><prop oor:name="tr-TR" oor:op="fuse" oor:type="oor:string-list"><value><it>{checker}</it></value></prop></item>
</oor:items>
"""


class Office:
    def __init__(self, url, ready=60):
        import uno  # python3-uno, for Debian's /usr/bin/python3

        self.uno = uno
        self.profile = tempfile.mkdtemp(prefix="uyum-lo-")
        os.makedirs(os.path.join(self.profile, "user"))
        with open(os.path.join(self.profile, "user", "registrymodifications.xcu"), "w", encoding="utf-8") as f:
            f.write(PROFILE.format(url=url, checker=CHECKER))
        pipe = "uyum-lt-%d" % os.getpid()
        connection = "pipe,name=%s;urp;StarOffice.ComponentContext" % pipe
        # Its own session, so that soffice's launcher and soffice.bin end together.
        self.process = subprocess.Popen(
            ["soffice", "--headless", "--invisible", "--norestore", "--nologo", "--nodefault", "--nolockcheck",
             "-env:UserInstallation=file://" + self.profile, "--accept=" + connection],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True,
            env=dict(os.environ, HOME=self.profile))
        local = uno.getComponentContext()
        resolver = local.ServiceManager.createInstanceWithContext("com.sun.star.bridge.UnoUrlResolver", local)
        deadline = time.monotonic() + ready
        while True:
            try:
                self.context = resolver.resolve("uno:" + connection)
                break
            except Exception:
                if self.process.poll() is not None or time.monotonic() > deadline:
                    self.close()
                    raise RuntimeError("soffice did not answer on its pipe")
                time.sleep(0.1)
        self.manager = self.context.ServiceManager
        self.desktop = self.create("com.sun.star.frame.Desktop")

    def create(self, name):
        return self.manager.createInstanceWithContext(name, self.context)

    def locale(self, tag):
        from com.sun.star.lang import Locale

        language, _, country = tag.partition("-")
        return Locale(language, country, "")

    def writer(self, paragraphs, tag="tr-TR"):
        """A hidden Writer document holding paragraphs, all in language tag."""
        from com.sun.star.beans import PropertyValue
        from com.sun.star.text.ControlCharacter import PARAGRAPH_BREAK

        hidden = PropertyValue()
        hidden.Name, hidden.Value = "Hidden", True
        document = self.desktop.loadComponentFromURL("private:factory/swriter", "_blank", 0, (hidden,))
        text = document.Text
        cursor = text.createTextCursor()
        for i, paragraph in enumerate(paragraphs):
            if i:
                text.insertControlCharacter(cursor, PARAGRAPH_BREAK, False)
            text.insertString(cursor, paragraph, False)
        cursor.gotoStart(False)
        cursor.gotoEnd(True)
        cursor.CharLocale = self.locale(tag)
        return document

    def proofread(self, document):
        """Each paragraph's errors as the Spelling and Grammar dialog gets them:
        the flat paragraphs of the document, each through the proofreading
        iterator sentence by sentence; (language, [(start, length, suggestions,
        short message, message)]) a paragraph, positions in UTF-16 units."""
        from com.sun.star.text.TextMarkupType import PROOFREADING

        iterator = self.create("com.sun.star.linguistic2.ProofreadingIterator")
        paragraphs = document.getFlatParagraphIterator(PROOFREADING, False)
        found = []
        paragraph = paragraphs.getFirstPara()
        while paragraph is not None:
            text = paragraph.getText()
            end = len(text.encode("utf-16-le")) // 2
            language = paragraph.getPrimaryLanguageOfText(0, end)
            errors, start = [], 0
            while True:
                result = iterator.checkSentenceAtPosition(document, paragraph, text, language, start, end, 0)
                for e in result.aErrors:
                    error = (e.nErrorStart, e.nErrorLength, tuple(e.aSuggestions), e.aShortComment, e.aFullComment)
                    if error not in errors:
                        errors.append(error)
                if result.nStartOfNextSentencePosition <= start or result.nStartOfNextSentencePosition >= end:
                    break
                start = result.nStartOfNextSentencePosition
            found.append(("%s-%s" % (language.Language, language.Country), errors))
            paragraph = paragraphs.getParaAfter(paragraph)
        return found

    def close(self):
        try:
            self.desktop.terminate()
        except Exception:
            pass  # the bridge goes down with it
        try:
            self.process.wait(20)
        except subprocess.TimeoutExpired:
            os.killpg(self.process.pid, signal.SIGKILL)
            self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)
