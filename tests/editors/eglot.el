;;; eglot.el --- uyum-ls in Emacs with eglot, in batch  -*- lexical-binding: t -*-
;; Diagnostics, the first quick fix, hover and a word added to the
;; workspace's list.  Run as
;;   emacs -Q --batch -l eglot.el WORKSPACE/metin.txt
(require 'package)
(add-to-list 'package-directory-list "/usr/share/emacs/site-lisp/elpa")
(package-initialize)
(require 'eglot)
;; Eldoc's own hover requests, on timers, would cross the test's.
(global-eldoc-mode -1)
(add-hook 'eglot-managed-mode-hook (lambda () (eldoc-mode -1)))

(defun uyum-fail (format &rest args)
  (princ (concat "eglot: " (apply #'format format args) "\n") #'external-debugging-output)
  (kill-emacs 1))

(defun uyum-wait-for (what condition)
  (let ((tries 0))
    (while (and (not (funcall condition)) (< tries 600))
      (accept-process-output nil 0.05)
      ;; Flymake asks its backends again on idle timers, which a batch Emacs
      ;; never reaches; eglot gives them the diagnostics it holds.
      (when (and (bound-and-true-p flymake-mode) (= (% tries 10) 9)) (flymake-start))
      (setq tries (1+ tries)))
    (unless (funcall condition) (uyum-fail "timed out waiting for %s" what))))

(defun uyum-diagnostics ()
  (sort (flymake-diagnostics) (lambda (a b) (< (flymake-diagnostic-beg a) (flymake-diagnostic-beg b)))))

(let* ((file (car command-line-args-left))
       (workspace (file-name-directory (expand-file-name file))))
  (setq command-line-args-left nil)
  (add-hook 'project-find-functions (lambda (_dir) (cons 'transient workspace)))
  (find-file file)
  (text-mode)
  (eglot '(text-mode) (project-current) 'eglot-lsp-server (list (getenv "UYUM_LS")) "plaintext")
  (uyum-wait-for "the server" (lambda () (eglot-current-server)))
  ;; The file: "Çiçekler evlar açtı.", then "avler".
  (uyum-wait-for "diagnostics" (lambda () (= (length (flymake-diagnostics)) 2)))
  (let ((first (car (uyum-diagnostics))))
    ;; Columns in UTF-16: the word after Ç and ç is found where it stands.
    (unless (equal (buffer-substring (flymake-diagnostic-beg first) (flymake-diagnostic-end first)) "evlar")
      (uyum-fail "the diagnostic covers %S" (buffer-substring (flymake-diagnostic-beg first) (flymake-diagnostic-end first))))
    ;; One line that names the word, as flymake's list of diagnostics shows it.
    ;; Eglot puts the source and code before it: "uyum [5:1-2]: ".
    (unless (string-suffix-p ": evlar → evler (büyük ünlü uyumu: e'den sonra a gelmez)"
                             (flymake-diagnostic-text first))
      (uyum-fail "the diagnostic says %S" (flymake-diagnostic-text first)))
    (unless (string-match-p ": avler → .* (büyük ünlü uyumu: a'dan sonra e gelmez)\\'"
                            (flymake-diagnostic-text (cadr (uyum-diagnostics))))
      (uyum-fail "the second diagnostic says %S" (flymake-diagnostic-text (cadr (uyum-diagnostics)))))
    ;; The first quick fix, applied as eglot applies an edit.
    (let ((actions (eglot-code-actions (flymake-diagnostic-beg first) (flymake-diagnostic-end first))))
      (unless (and (eq (plist-get (car actions) :isPreferred) t)
                   (equal (plist-get (car actions) :title) "Düzelt: evler"))
        (uyum-fail "first action %S" (car actions)))
      (eglot--apply-workspace-edit (plist-get (car actions) :edit))))
  ;; What eglot's idle timer does, which a batch Emacs never reaches.
  (eglot--signal-textDocument/didChange)
  (flymake-start)
  (goto-char (point-min))
  (unless (equal (buffer-substring (line-beginning-position) (line-end-position)) "Çiçekler evler açtı.")
    (uyum-fail "the line is now %S" (buffer-substring (line-beginning-position) (line-end-position))))
  (uyum-wait-for "the diagnostic to go" (lambda () (= (length (flymake-diagnostics)) 1)))
  ;; Hover on evler.
  (goto-char (point-min))
  (search-forward "evl")
  (let* ((hover (jsonrpc-request (eglot-current-server) :textDocument/hover (eglot--TextDocumentPositionParams)))
         (value (plist-get (plist-get hover :contents) :value)))
    (unless (and (string-prefix-p "evler\n" value) (string-match-p "Heceler: ev-ler" value)
                 (string-match-p "Ünlüler: 1\\. e, 2\\. e" value))
      (uyum-fail "hover: %S" value)))
  ;; "Sözlüğe ekle" on avler, carried out by the server.
  (goto-char (point-min))
  (search-forward "avl")
  (let* ((actions (eglot-code-actions (point) (point)))
         (add (seq-find (lambda (a) (equal (plist-get a :title) "Sözlüğe ekle")) actions)))
    (unless add (uyum-fail "no Sözlüğe ekle in %S" actions))
    (let ((command (plist-get add :command)))
      (eglot-execute-command (eglot-current-server) (intern (plist-get command :command))
                             (plist-get command :arguments))))
  (uyum-wait-for "the last diagnostic to go" (lambda () (null (flymake-diagnostics))))
  (let ((list (with-temp-buffer
                (insert-file-contents (expand-file-name ".uyum-words" workspace))
                (buffer-string))))
    (unless (equal list "avler\n") (uyum-fail "the word list holds %S" list)))
  (set-buffer-modified-p nil)
  (eglot-shutdown (eglot-current-server))
  (princ "eglot: all passed\n")
  (kill-emacs 0))
