-- uyum-ls in Neovim, headless: diagnostics, the first quick fix, hover and
-- a word added to the workspace's list. Run as
--   nvim --headless -u NONE -i NONE -c "luafile neovim.lua" WORKSPACE/metin.txt
local server = os.getenv("UYUM_LS")
local buffer = vim.api.nvim_get_current_buf()
local file = vim.api.nvim_buf_get_name(buffer)
local workspace = vim.fn.fnamemodify(file, ":h")

local function fail(message)
  io.stderr:write("neovim: " .. message .. "\n")
  vim.cmd("cquit 1")
end

local function wait_for(what, condition)
  if not vim.wait(15000, condition, 20) then fail("timed out waiting for " .. what) end
end

local client_id = vim.lsp.start_client({ name = "uyum", cmd = { server }, root_dir = workspace })
vim.lsp.buf_attach_client(buffer, client_id)
local client = vim.lsp.get_client_by_id(client_id)
wait_for("the server", function() return client.initialized end)

-- The file: "Çiçekler evlar açtı.", then "avler".
wait_for("diagnostics", function() return #vim.diagnostic.get(buffer) == 2 end)
local diagnostics = vim.diagnostic.get(buffer)
table.sort(diagnostics, function(a, b) return a.lnum < b.lnum end)
local first = diagnostics[1]
-- Neovim gives columns in bytes: Ç and ç are two each.
if first.lnum ~= 0 or first.col ~= 11 or first.end_col ~= 16 then
  fail(string.format("evlar at %d:%d-%d", first.lnum, first.col, first.end_col))
end
-- One line that names the word, as the quickfix list shows it.
if first.code ~= "5:1-2" or first.message ~= "evlar → evler (büyük ünlü uyumu: e'den sonra a gelmez)" then
  fail("the diagnostic says " .. vim.inspect(first))
end
vim.fn.setqflist(vim.diagnostic.toqflist(diagnostics))
local quickfix = vim.fn.getqflist()
if #quickfix ~= 2 or quickfix[1].text ~= first.message or not quickfix[2].text:find("^avler ") then
  fail("the quickfix list holds " .. vim.inspect(quickfix))
end
-- The report comes with it.
local report = first.user_data and first.user_data.lsp and first.user_data.lsp.data and first.user_data.lsp.data.report
if not report or not report:find("Önerilen yazım: evler, avlar.", 1, true) then
  fail("the diagnostic's data: " .. vim.inspect(first.user_data))
end

local function actions_at(line, character)
  local answer = client.request_sync("textDocument/codeAction", {
    textDocument = { uri = vim.uri_from_bufnr(buffer) },
    range = { start = { line = line, character = character }, ["end"] = { line = line, character = character } },
    context = { diagnostics = {} },
  }, 5000, buffer)
  if not answer or answer.err then fail("codeAction: " .. vim.inspect(answer)) end
  return answer.result
end

-- The first quick fix, as Neovim applies an edit.
local actions = actions_at(0, 10)
if not actions[1].isPreferred or actions[1].title ~= "Düzelt: evler" then fail("first action " .. vim.inspect(actions[1])) end
vim.lsp.util.apply_workspace_edit(actions[1].edit, client.offset_encoding)
local line = vim.api.nvim_buf_get_lines(buffer, 0, 1, false)[1]
if line ~= "Çiçekler evler açtı." then fail("the line is now " .. line) end
wait_for("the diagnostic to go", function() return #vim.diagnostic.get(buffer) == 1 end)

-- Hover on doktor-free ground: the word evler.
local hover = client.request_sync("textDocument/hover", {
  textDocument = { uri = vim.uri_from_bufnr(buffer) }, position = { line = 0, character = 9 } }, 5000, buffer)
local value = hover.result.contents.value
if not value:find("^evler\n") or not value:find("Heceler: ev%-ler") or not value:find("Ünlüler: 1. e, 2. e", 1, true) then
  fail("hover: " .. value)
end

-- "Sözlüğe ekle" on avler, carried out by the server.
actions = actions_at(1, 2)
local add
for _, action in ipairs(actions) do
  if action.title == "Sözlüğe ekle" then add = action end
end
if not add then fail("no Sözlüğe ekle in " .. vim.inspect(actions)) end
local done = client.request_sync("workspace/executeCommand", add.command, 5000, buffer)
if done.err then fail("executeCommand: " .. vim.inspect(done.err)) end
wait_for("the last diagnostic to go", function() return #vim.diagnostic.get(buffer) == 0 end)
local list = io.open(workspace .. "/.uyum-words"):read("*a")
if list ~= "avler\n" then fail("the word list holds " .. list) end

vim.lsp.stop_client(client_id)
io.stdout:write("neovim: all passed\n")
vim.cmd("qall!")
