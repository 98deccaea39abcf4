;;; readme-emacs.el --- the README's init.el for Emacs, in batch  -*- lexical-binding: t -*-
;; Starts as an interactive Emacs does (Debian's packages, then the user's
;; init.el), opens each file given, and waits for the diagnostic for evlar.
(package-activate-all)
(load (expand-file-name "~/.emacs.d/init.el") nil t)
(global-eldoc-mode -1)

(defun uyum-fail (format &rest args)
  (princ (concat "eglot (README): " (apply #'format format args) "\n") #'external-debugging-output)
  (kill-emacs 1))

(let ((files command-line-args-left) (buffers nil))
  (setq command-line-args-left nil)
  (dolist (file files)
    (push (find-file file) buffers)
    ;; eglot-ensure connects after the next command; a batch Emacs runs none.
    (run-hooks 'post-command-hook))
  (dolist (buffer (nreverse buffers))
    (with-current-buffer buffer
      (let ((tries 0))
        (while (and (< tries 600)
                    (not (seq-find (lambda (d) (equal (buffer-substring-no-properties (flymake-diagnostic-beg d) (flymake-diagnostic-end d)) "evlar"))
                                   (and (bound-and-true-p flymake-mode) (flymake-diagnostics)))))
          (accept-process-output nil 0.05)
          (when (and (bound-and-true-p flymake-mode) (= (% tries 10) 9)) (flymake-start))
          (setq tries (1+ tries)))
        (unless (< tries 600)
          (uyum-fail "no diagnostic for evlar in %s (%s, eglot %s)" (buffer-name) major-mode
                     (if (bound-and-true-p eglot--managed-mode) "on" "off"))))))
  (let ((servers (seq-uniq (delq nil (mapcar (lambda (b) (with-current-buffer b (eglot-current-server))) (buffer-list))))))
    (unless (= (length servers) 1) (uyum-fail "%d servers, not one" (length servers)))
    (unless (equal (file-name-as-directory (project-root (eglot--project (car servers))))
                   (file-name-as-directory (getenv "EXPECTED_ROOT")))
      (uyum-fail "root %s" (project-root (eglot--project (car servers)))))
    (princ (format "eglot (README): diagnostics in %d files\n" (length files)))
    (eglot-shutdown (car servers))
    (kill-emacs 0)))
